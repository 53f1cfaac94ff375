import { useState } from 'react';
import { createPortal } from 'react-dom';
import { AlertIcon, CloseIcon, CopyIcon, DownloadIcon } from '../../components/icons';
import { CheckCircleIcon } from '../../components/work-icons';
import { downloadText, writeClipboard } from '../../platform';
import { useTexts } from '../../state/settings';
import { useWorkspace } from '../../state/workspace';
import { closeRestore, restoreResponse } from './actions';
import type { RestoreResult } from '../../types';
import { restoreBanner, restoredOutput, type Banner, type Flagged } from './outcome';
import './restore.css';

export const RESTORED_FILE_NAME = 'risposta_ripristinata.txt';

function FlaggedList({ heading, items, testId }: { heading: string; items: Flagged[]; testId: string }) {
  return (
    <div className="restore-list restore-flagged" data-testid={testId}>
      <div className="restore-list-heading">{heading}</div>
      <ul>
        {items.map((item, i) => (
          <li key={i}>
            <code className="restore-flagged-text">{item.text}</code>
            {item.context !== '' && <span className="restore-flagged-context">{item.context}</span>}
          </li>
        ))}
      </ul>
    </div>
  );
}

function StatusBanner({ banner }: { banner: Banner }) {
  const t = useTexts();
  const Icon = banner.kind === 'success' ? CheckCircleIcon : AlertIcon;
  return (
    <div className={`restore-banner restore-${banner.kind}`} role="status" data-testid="restore-banner">
      <Icon size={24} className="restore-banner-icon" />
      <div className="restore-banner-body">
        <div className="restore-banner-heading">{banner.heading}</div>
        {banner.text !== banner.heading && <div className="restore-banner-text">{banner.text}</div>}
        {banner.counts && (
          <div className="restore-counts" data-testid="restore-counts">
            {t.restore.placeholdersFound}: {banner.counts.restored} / {banner.counts.inMapping}
          </div>
        )}
        {banner.altered && banner.altered.length > 0 && (
          <FlaggedList heading={t.restore.alteredPlaceholders} items={banner.altered} testId="altered-placeholders" />
        )}
        {banner.unknown && banner.unknown.length > 0 && (
          <FlaggedList heading={t.restore.unknownPlaceholders} items={banner.unknown} testId="unknown-placeholders" />
        )}
        {banner.missing && banner.missing.length > 0 && (
          <details className="restore-list restore-not-cited" data-testid="missing-placeholders">
            <summary className="restore-list-heading">
              {t.restore.missingPlaceholders}: {banner.missing.length}
            </summary>
            <ul>
              {banner.missing.map((p, i) => (
                <li key={i}>{p}</li>
              ))}
            </ul>
          </details>
        )}
      </div>
    </div>
  );
}

/** Mounted only while the drawer is open: closing it forgets the text, the result and the failure. */
function OpenDrawer({ close }: { close: () => void }) {
  const t = useTexts();
  const sessionId = useWorkspace((s) => s.sessionId);
  const [response, setResponse] = useState('');
  const [result, setResult] = useState<RestoreResult | null>(null);
  const [restoredFrom, setRestoredFrom] = useState('');
  const [failed, setFailed] = useState(false);
  const [busy, setBusy] = useState(false);

  const restore = async () => {
    if (sessionId === null) return;
    setBusy(true);
    const sent = response;
    const answer = await restoreResponse(sent);
    setBusy(false);
    if (answer) {
      setResult(answer);
      setRestoredFrom(sent);
      setFailed(false);
    } else {
      setResult(null);
      setFailed(true);
    }
  };

  const banner = restoreBanner(t, failed, result, restoredFrom);
  const output = failed ? null : restoredOutput(result);

  const copy = async () => {
    if (output === null) return;
    try {
      await writeClipboard(output);
    } catch (error) {
      console.error('Errore nella copia:', error);
    }
  };

  return (
    <div className="drawer-layer">
      <div className="drawer-backdrop" data-testid="restore-backdrop" onClick={close} />
      <aside className="drawer restore-drawer" role="dialog" aria-label={t.restore.title}>
        <div className="drawer-header">
          <h2 className="panel-title">{t.restore.title}</h2>
          <button type="button" className="icon-button" aria-label={t.shell.close} title={t.shell.close} onClick={close}>
            <CloseIcon />
          </button>
        </div>
        <div className="drawer-body">
          <label className="label-text" htmlFor="restore-input">
            {t.restore.inputLabel}
          </label>
          <textarea
            id="restore-input"
            className="text-input restore-input"
            placeholder={t.restore.inputPlaceholder}
            value={response}
            onChange={(e) => setResponse(e.target.value)}
            spellCheck={false}
          />
          <button
            type="button"
            className="button primary restore-button"
            disabled={sessionId === null || response.trim() === '' || busy}
            onClick={() => void restore()}
          >
            {t.restore.restoreButton}
          </button>
          {banner && <StatusBanner banner={banner} />}
          {output !== null && (
            <div className="restore-output">
              <label className="label-text" htmlFor="restore-output">
                {t.restore.outputLabel}
              </label>
              <textarea
                id="restore-output"
                className="text-input restore-output-text"
                value={output}
                readOnly
                spellCheck={false}
              />
              <div className="action-row">
                <button type="button" className="button" onClick={() => void copy()}>
                  <CopyIcon size={15} /> {t.restore.copyResult}
                </button>
                <button type="button" className="button" onClick={() => downloadText(RESTORED_FILE_NAME, output, 'text/plain')}>
                  <DownloadIcon size={15} /> {t.restore.exportResult}
                </button>
              </div>
            </div>
          )}
        </div>
        <div className="drawer-footer">
          <button type="button" className="button" onClick={close}>
            {t.restore.closeSession}
          </button>
        </div>
      </aside>
    </div>
  );
}

export function RestoreDrawer() {
  const open = useWorkspace((s) => s.restoreOpen);
  if (!open) return null;
  return createPortal(<OpenDrawer close={closeRestore} />, document.body);
}
