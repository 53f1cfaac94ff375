import { useEffect } from 'react';
import { checkFreshness } from '../../state/actions';
import { refreshDictionaries } from '../../state/system';
import { ArchivePanel } from '../archive/ArchivePanel';
import { refreshArchive } from '../archive/actions';
import { RestoreDrawer } from '../restore/RestoreDrawer';
import { OriginalPanel } from './OriginalPanel';
import { ProtectedPanel } from './ProtectedPanel';
import { ScanBar } from './ScanBar';
import { ScannedItemsDrawer } from './ScannedItemsDrawer';

export function WorkspaceView() {
  // Each time the workspace is shown: changes made in the other views
  // (dictionaries, vocabulary) may have made the scan out of date.
  useEffect(() => {
    void checkFreshness();
    void refreshArchive();
    void refreshDictionaries();
  }, []);
  return (
    <div className="workspace-grid">
      <ArchivePanel />
      <OriginalPanel />
      <ProtectedPanel />
      <ScanBar />
      <ScannedItemsDrawer />
      <RestoreDrawer />
    </div>
  );
}
