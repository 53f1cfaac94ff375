import { useEffect } from 'react';
import { PlaceholderView } from './shell/PlaceholderView';
import { Sidebar } from './shell/Sidebar';
import { BusyLine } from './shell/BusyLine';
import { TopBar } from './shell/TopBar';
import { useActiveView } from './state/app';
import { useTexts } from './state/settings';
import { checkFreshness } from './state/freshness';
import { refreshDictionaries } from './state/system';
import { ArchivePanel } from './views/archive/ArchivePanel';
import { refreshArchive } from './views/archive/actions';
import { DictionariesView } from './views/dictionaries/DictionariesView';
import { RestoreDrawer } from './views/restore/RestoreDrawer';
import { VocabularyView } from './views/vocabulary/VocabularyView';
import { ReviewTermDialog } from './views/workspace/ReviewTermDialog';
import { WorkspaceView } from './views/workspace/WorkspaceView';

// The app layer composes the views: no view imports another.
function Workspace() {
  // Each time the workspace is shown: changes made in the other views
  // (dictionaries, vocabulary) may have made the scan out of date.
  useEffect(() => {
    void checkFreshness();
    void refreshArchive();
    void refreshDictionaries();
  }, []);
  return <WorkspaceView archive={<ArchivePanel />} restore={<RestoreDrawer />} />;
}

function ActiveView() {
  const view = useActiveView();
  const t = useTexts();
  switch (view) {
    case 'workspace':
      return <Workspace />;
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
