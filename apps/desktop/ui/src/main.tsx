import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { initSettings } from './state/settings';
import './styles/fonts.css';
import './styles/theme.css';
import './styles/app.css';

initSettings();
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
