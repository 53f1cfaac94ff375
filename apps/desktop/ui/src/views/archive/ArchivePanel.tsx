import { useTexts } from '../../state/settings';

// The archive panel (left column of the workspace) is built in this folder:
// storage_status, list_documents, save/open/rename/delete. Its state fields
// are in state/workspace.ts (documents, storageStatus, activeId, ...).
export function ArchivePanel() {
  const t = useTexts();
  return (
    <section className="panel archive-panel" aria-label={t.documents.title}>
      <div className="panel-header">
        <h2 className="panel-title">{t.documents.title}</h2>
      </div>
    </section>
  );
}
