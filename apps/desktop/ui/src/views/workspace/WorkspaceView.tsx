import type { ReactNode } from 'react';
import { OriginalPanel } from './OriginalPanel';
import { ProtectedPanel } from './ProtectedPanel';
import { ScanBar } from './ScanBar';
import { ScannedItemsDrawer } from './ScannedItemsDrawer';

/**
 * The workspace grid. The archive column and the restore drawer belong to
 * views of their own: the app layer hands them in.
 */
export function WorkspaceView({ archive, restore }: { archive: ReactNode; restore: ReactNode }) {
  return (
    <div className="workspace-grid">
      {archive}
      <OriginalPanel />
      <ProtectedPanel />
      <ScanBar />
      <ScannedItemsDrawer />
      {restore}
    </div>
  );
}
