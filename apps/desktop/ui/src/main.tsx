import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { discardReleasedSessions } from './state/sessions';
import { initSettings } from './state/settings';
import { workspace } from './state/workspace';
import './styles/fonts.css';
import './styles/theme.css';
import './styles/app.css';

initSettings();
discardReleasedSessions(workspace);
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
