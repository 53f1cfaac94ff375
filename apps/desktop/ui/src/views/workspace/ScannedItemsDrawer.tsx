import type { MouseEvent } from 'react';
import { createPortal } from 'react-dom';
import { AlertIcon, BookmarkBookIcon, CheckIcon, CloseIcon, EyeOffIcon, UndoIcon } from '../../components/icons';
import { askVocabularyTerm, closeScannedItems, setReviewFilters, setReviewStatus, toggleSelected } from './actions';
import { useTexts } from '../../state/settings';
import { useWorkspace, type ReviewFilters, type StatusFilter } from '../../state/workspace';
import { categoryLabel, confidenceLabel, sourceLabel, summaryGroup, type SummaryGroup } from '../../lib/entities';
import type { DetectedEntity } from '../../types';
import { scanTone } from './ScanBar';

export function passesFilters(e: DetectedEntity, f: ReviewFilters): boolean {
  switch (f.status) {
    case 'Confirmed':
    case 'Pending':
    case 'Rejected':
      if (e.review_status !== f.status) return false;
      break;
    case 'ManualReview':
      if (e.source !== 'ManualReview') return false;
      break;
    default:
      break;
  }
  if (f.source !== '' && e.source !== f.source) return false;
  if (f.confidence !== '' && e.confidence !== f.confidence) return false;
  return true;
}

const stop = (fn: () => void) => (event: MouseEvent) => {
  event.stopPropagation();
  fn();
};

export function ScannedItemsDrawer() {
  const t = useTexts();
  const open = useWorkspace((s) => s.scannedItemsOpen);
  const entities = useWorkspace((s) => s.entities);
  const result = useWorkspace((s) => s.leakScanResult);
  const stato = useWorkspace((s) => s.statoControllo);
  const filters = useWorkspace((s) => s.reviewFilters);
  const selected = useWorkspace((s) => s.selectedEntityId);
  const vocabulary = useWorkspace((s) => s.vocabulary);
  const termPending = useWorkspace((s) => s.termRequest !== null);
  if (!open) return null;
  const close = closeScannedItems;

  const counts = new Map<SummaryGroup, number>();
  for (const e of entities) {
    if (e.review_status === 'Rejected') continue;
    const g = summaryGroup(e.category);
    counts.set(g, (counts.get(g) ?? 0) + 1);
  }

  const tone = scanTone(result, stato);
  const status = {
    none: { cls: 'muted', text: t.scannedItems.statusNoScan, Icon: null },
    running: { cls: 'muted', text: t.scanBar.checkRunning, Icon: null },
    blocked: { cls: 'danger', text: t.scannedItems.statusBlocked, Icon: AlertIcon },
    verify: { cls: 'warning', text: t.scannedItems.statusToVerify, Icon: AlertIcon },
    clean: { cls: 'safe', text: t.scannedItems.statusClean, Icon: CheckIcon },
  }[tone];
  if (stato === 'errore') status.text = t.scanBar.checkFailed;

  const statusFilters: Array<[StatusFilter, string]> = [
    ['tutte', t.scannedItems.filterAll],
    ['Confirmed', t.scannedItems.filterVerified],
    ['Pending', t.scannedItems.filterToReview],
    ['Rejected', t.scannedItems.filterIgnored],
    ['ManualReview', t.scannedItems.filterCustom],
  ];
  const rows = entities.filter((e) => passesFilters(e, filters));

  return createPortal(
    <div className="drawer-layer">
      <div className="drawer-backdrop" data-testid="drawer-backdrop" onClick={close} />
      <aside className="drawer" role="dialog" aria-label={t.scannedItems.title}>
        <div className="drawer-header">
          <h2 className="panel-title">{t.scannedItems.title}</h2>
          <button type="button" className="icon-button" aria-label={t.scannedItems.close} onClick={close}>
            <CloseIcon />
          </button>
        </div>
        <div className="drawer-body">
          <div className="summary-list">
            {[...counts].map(([group, n]) => (
              <div className="summary-row" key={group}>
                <CheckIcon size={15} className="tone-safe-text" />
                <span>{t.scannedItems[group]}</span>
                <span className="summary-count">{n}</span>
              </div>
            ))}
          </div>
          <div className={`protection-status text-${status.cls}`} data-testid="protection-status">
            {status.Icon && <status.Icon size={16} />}
            <span>{status.text}</span>
          </div>
          {(tone === 'blocked' || tone === 'verify') && (result?.findings?.length ?? 0) > 0 && (
            <p className="muted-text">{t.residuals.drawerHint}</p>
          )}
          <button type="button" className="button full" onClick={() => setReviewFilters({ showDetails: !filters.showDetails })}>
            {filters.showDetails ? t.scannedItems.hideDetails : t.scannedItems.showDetails}
          </button>

          {filters.showDetails && (
            <div className="details">
              <div className="filter-row">
                <span className="label-text">{t.scannedItems.filterStatus}:</span>
                <div className="filter-buttons">
                  {statusFilters.map(([value, label]) => (
                    <button
                      type="button"
                      key={value}
                      aria-pressed={filters.status === value}
                      className={filters.status === value ? 'segment active' : 'segment'}
                      onClick={() => setReviewFilters({ status: value })}
                    >
                      {label}
                    </button>
                  ))}
                </div>
              </div>
              <div className="filter-row">
                <label className="label-text">
                  {t.scannedItems.filterSource}:
                  <select className="select" value={filters.source} onChange={(e) => setReviewFilters({ source: e.target.value })}>
                    <option value="">{t.scannedItems.filterAll}</option>
                    {['DeterministicRule', 'GenericNer', 'ManualReview'].map((s) => (
                      <option key={s} value={s}>
                        {sourceLabel(t, s)}
                      </option>
                    ))}
                  </select>
                </label>
                <label className="label-text">
                  {t.scannedItems.filterConfidence}:
                  <select
                    className="select"
                    value={filters.confidence}
                    onChange={(e) => setReviewFilters({ confidence: e.target.value })}
                  >
                    <option value="">{t.scannedItems.filterAll}</option>
                    {['High', 'Medium', 'Low'].map((c) => (
                      <option key={c} value={c}>
                        {confidenceLabel(t, c)}
                      </option>
                    ))}
                  </select>
                </label>
              </div>
              {rows.length === 0 ? (
                <p className="muted-text">{t.scannedItems.noResults}</p>
              ) : (
                <div className="table-scroll">
                  <table className="items-table">
                    <thead>
                      <tr>
                        <th>{t.scannedItems.colValue}</th>
                        <th>{t.scannedItems.colCategory}</th>
                        <th>{t.scannedItems.colSource}</th>
                        <th>{t.scannedItems.colConfidence}</th>
                        <th>{t.scannedItems.colValidation}</th>
                        <th>{t.scannedItems.colActions}</th>
                      </tr>
                    </thead>
                    <tbody>
                      {rows.map((e) => {
                        const rejected = e.review_status === 'Rejected';
                        const cls = [rejected ? 'ignored' : '', e.id === selected ? 'selected' : ''].join(' ').trim();
                        let validation = <span className="text-muted">{t.scannedItems.validationNotApplicable}</span>;
                        if (e.deterministically_validated === true)
                          validation = <span className="text-safe">{t.scannedItems.validationOk}</span>;
                        else if (e.source === 'DeterministicRule')
                          validation = (
                            <span className="text-warning" title={t.scannedItems.validationSuspectDetail}>
                              {t.scannedItems.validationSuspect}
                            </span>
                          );
                        const inVocabulary = vocabulary.includes(e.original_value.trim());
                        return (
                          <tr key={e.id} className={cls} data-entity-id={e.id} onClick={() => toggleSelected(e.id)}>
                            <td className="value-cell">{e.original_value}</td>
                            <td>{categoryLabel(t, e.category)}</td>
                            <td>{sourceLabel(t, e.source)}</td>
                            <td>{confidenceLabel(t, e.confidence)}</td>
                            <td>{validation}</td>
                            <td className="row-actions">
                              <button
                                type="button"
                                className="icon-button"
                                title={t.scannedItems.actionConfirm}
                                aria-label={t.scannedItems.actionConfirm}
                                onClick={stop(() => setReviewStatus(e.id, 'Confirmed'))}
                              >
                                <CheckIcon size={15} />
                              </button>
                              {rejected ? (
                                <button
                                  type="button"
                                  className="icon-button"
                                  title={t.scannedItems.actionRestore}
                                  aria-label={t.scannedItems.actionRestore}
                                  onClick={stop(() => setReviewStatus(e.id, 'Pending'))}
                                >
                                  <UndoIcon size={15} />
                                </button>
                              ) : (
                                <button
                                  type="button"
                                  className="icon-button"
                                  title={t.scannedItems.actionIgnore}
                                  aria-label={t.scannedItems.actionIgnore}
                                  onClick={stop(() => setReviewStatus(e.id, 'Rejected'))}
                                >
                                  <EyeOffIcon size={15} />
                                </button>
                              )}
                              <button
                                type="button"
                                className="icon-button"
                                title={t.scannedItems.actionAddToVocabulary}
                                aria-label={t.scannedItems.actionAddToVocabulary}
                                disabled={inVocabulary || termPending}
                                onClick={stop(() => askVocabularyTerm(e))}
                              >
                                <BookmarkBookIcon size={15} />
                              </button>
                            </td>
                          </tr>
                        );
                      })}
                    </tbody>
                  </table>
                </div>
              )}
            </div>
          )}
        </div>
        <div className="drawer-footer">
          <button type="button" className="button" onClick={close}>
            {t.scannedItems.close}
          </button>
        </div>
      </aside>
    </div>,
    document.body,
  );
}
