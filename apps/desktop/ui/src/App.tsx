import { useEffect } from 'react';
import { PlaceholderView } from './shell/PlaceholderView';
import { Sidebar } from './shell/Sidebar';
import { BusyLine } from './shell/BusyLine';
import { TopBar } from './shell/TopBar';
import { useActiveView } from './state/app';
import { useTexts } from './state/settings';
import { DictionariesView } from './views/dictionaries/DictionariesView';
import { ReviewTermDialog } from './views/vocabulary/ReviewTermDialog';
import { VocabularyView } from './views/vocabulary/VocabularyView';
import { WorkspaceView } from './views/workspace/WorkspaceView';

function ActiveView() {
  const view = useActiveView();
  const t = useTexts();
  switch (view) {
    case 'workspace':
      return <WorkspaceView />;
    case 'dictionaries':
      return <DictionariesView />;
    case 'vocabulary':
      return <VocabularyView />;
    case 'documents':
    case 'languages':
      return <PlaceholderView label={t.nav[view]} comingSoon={t.nav.comingSoon} />;
    case 'account':
    case 'settings':
    case 'privacy':
      return <PlaceholderView label={t.shell[view]} comingSoon={t.nav.comingSoon} />;
  }
}

export function App() {
  const view = useActiveView();
  // A file dropped anywhere must never replace the application with the file.
  useEffect(() => {
    const stop = (event: DragEvent) => {
      event.preventDefault();
      if (event.dataTransfer) event.dataTransfer.dropEffect = 'none';
    };
    window.addEventListener('dragover', stop);
    window.addEventListener('drop', stop);
    return () => {
      window.removeEventListener('dragover', stop);
      window.removeEventListener('drop', stop);
    };
  }, []);
  return (
    <div className="app">
      <TopBar />
      <BusyLine />
      <Sidebar />
      <main className={view === 'workspace' ? 'content content-workspace' : 'content'}>
        <ActiveView />
      </main>
      <ReviewTermDialog />
    </div>
  );
}
