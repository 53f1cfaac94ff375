import { workspace, useWorkspace } from '../../state/workspace';
import { useTexts } from '../../state/settings';
import { createPortal } from 'react-dom';
import { CloseIcon } from '../../components/icons';

// The restore drawer is built in this folder: restore_response with the
// workspace's sessionId and mappingCifrato. Texts: t.restore.
export function RestoreDrawer() {
  const t = useTexts();
  const open = useWorkspace((s) => s.restoreOpen);
  if (!open) return null;
  const close = () => workspace.set({ restoreOpen: false });
  return createPortal(
    <div className="drawer-layer">
      <div className="drawer-backdrop" onClick={close} />
      <aside className="drawer" role="dialog" aria-label={t.restore.title}>
        <div className="drawer-header">
          <h2 className="panel-title">{t.restore.title}</h2>
          <button type="button" className="icon-button" aria-label={t.scannedItems.close} onClick={close}>
            <CloseIcon />
          </button>
        </div>
      </aside>
    </div>,
    document.body,
  );
}
