import { useMemo, useState } from 'react';
import { AlertIcon, LockIcon } from '../../components/icons';
import type { Texts } from '../../i18n';
import { categoryLabel } from '../../lib/entities';
import {
  ENTITY_CATEGORIES,
  findingCategory,
  INCOMPLETE_KIND,
  maskValue,
  proposedCategory,
  residualsOf,
  type Residual,
} from '../../lib/residuals';
import { protectDisabled, protectResiduals, showFinding } from './actions';
import { useTexts } from '../../state/settings';
import { useWorkspace } from '../../state/workspace';

function kindLabel(t: Texts, kind: string): string {
  switch (kind) {
    case 'IndirizzoIP':
      return t.residuals.kindIp;
    case 'ApiKeyOToken':
      return t.residuals.kindApiKey;
    case 'SequenzaNumericaSospetta':
      return t.residuals.kindDigits;
    case 'PlaceholderAlterato':
      return t.residuals.kindPlaceholder;
    default:
      return categoryLabel(t, kind);
  }
}

function severityLabel(t: Texts, severity: string): string {
  if (severity === 'Alto') return t.residuals.severityHigh;
  if (severity === 'Medio') return t.residuals.severityMedium;
  return severity;
}

function IncompleteRow({ reason }: { reason: string }) {
  const t = useTexts();
  return (
    <li className="residual residual-incomplete" role="alert">
      <div className="residual-head">
        <AlertIcon size={15} />
        <strong>{t.residuals.incompleteTitle}</strong>
        <span className="severity severity-high">{t.residuals.severityHigh}</span>
      </div>
      <p>{t.residuals.incompleteWhat}</p>
      {reason.trim() !== '' && (
        <p>
          {t.residuals.incompleteReason} {reason}
        </p>
      )}
      <p>{t.residuals.incompleteAction}</p>
    </li>
  );
}

interface RowProps {
  residual: Residual;
  category: string;
  onCategory: (category: string) => void;
  shown: boolean;
  busy: boolean;
}

function ResidualRow({ residual, category, onCategory, shown, busy }: RowProps) {
  const t = useTexts();
  const { finding, span, places } = residual;
  const label = kindLabel(t, finding.category);
  const high = finding.severity === 'Alto';
  const masked = maskValue(span ? residual.snippet : finding.value);
  return (
    <li className={shown ? 'residual shown' : 'residual'} aria-label={`${label}: ${masked}`}>
      <div className="residual-head">
        <span className="residual-kind">{label}</span>
        <code className="residual-value">{masked}</code>
        <span className={high ? 'severity severity-high' : 'severity severity-medium'}>
          {severityLabel(t, finding.severity)}
        </span>
      </div>
      {span ? (
        <div className="residual-context">
          {residual.before}
          <mark className="residual-context-mark">{masked}</mark>
          {residual.after}
        </div>
      ) : (
        finding.category === 'PlaceholderAlterato' && <p className="muted-text">{t.residuals.placeholderWhat}</p>
      )}
      {span && (
        <div className="residual-actions">
          <button type="button" className="button small" aria-pressed={shown} onClick={() => showFinding(residual.index)}>
            {t.residuals.show}
          </button>
          {places.length > 0 ? (
            <>
              {findingCategory(finding.category) === null && (
                <select
                  className="select"
                  aria-label={t.residuals.chooseCategory}
                  value={category}
                  onChange={(e) => onCategory(e.target.value)}
                >
                  {ENTITY_CATEGORIES.map((c) => (
                    <option key={c} value={c}>
                      {categoryLabel(t, c)}
                    </option>
                  ))}
                </select>
              )}
              <button
                type="button"
                className="button small primary"
                disabled={busy}
                onClick={() => void protectResiduals([{ residual, category }])}
              >
                <LockIcon size={12} /> {t.residuals.protect}
              </button>
              <span className="muted-text residual-places">
                {places.length} {places.length === 1 ? t.residuals.placeOne : t.residuals.placesMany}
              </span>
            </>
          ) : (
            <span className="muted-text">{t.residuals.noPlace}</span>
          )}
        </div>
      )}
    </li>
  );
}

/** The findings of the last check, each with what it takes to protect it. */
export function ResidualList() {
  const result = useWorkspace((s) => s.leakScanResult);
  // A new check gives new findings: the categories chosen for the old ones go with them.
  return result && Array.isArray(result.findings) && result.findings.length > 0 ? <Residuals key={findingsKey(result.findings)} /> : null;
}

function findingsKey(findings: ReadonlyArray<{ category: string; start: unknown; end: unknown }>): string {
  return findings.map((f) => `${f.category}:${String(f.start)}-${String(f.end)}`).join('|');
}

function Residuals() {
  const t = useTexts();
  const result = useWorkspace((s) => s.leakScanResult);
  const protectedText = useWorkspace((s) => s.protectedText);
  const originalText = useWorkspace((s) => s.originalText);
  const entities = useWorkspace((s) => s.entities);
  const shownFinding = useWorkspace((s) => s.shownFinding);
  const busy = useWorkspace((s) => protectDisabled(s) || s.statoControllo === 'in-corso');
  const [chosen, setChosen] = useState<Record<number, string>>({});
  const residuals = useMemo(
    () => residualsOf(protectedText, originalText, entities, result?.findings ?? []),
    [protectedText, originalText, entities, result],
  );
  const categoryOf = (r: Residual) => chosen[r.index] ?? proposedCategory(r.finding.category);
  const placed = residuals.filter((r) => r.places.length > 0);

  return (
    <section className="residual-list" aria-label={t.residuals.title}>
      <div className="residual-list-head">
        <h3 className="residual-title">{t.residuals.title}</h3>
        {placed.length > 0 && (
          <button
            type="button"
            className="button small primary"
            disabled={busy}
            onClick={() => void protectResiduals(placed.map((residual) => ({ residual, category: categoryOf(residual) })))}
          >
            <LockIcon size={12} /> {t.residuals.protectAll}
          </button>
        )}
      </div>
      <ul className="residual-items">
        {residuals.map((r) =>
          r.finding.category === INCOMPLETE_KIND && !r.span ? (
            <IncompleteRow key={r.index} reason={String(r.finding.value ?? '')} />
          ) : (
            <ResidualRow
              key={r.index}
              residual={r}
              category={categoryOf(r)}
              onCategory={(c) => setChosen((old) => ({ ...old, [r.index]: c }))}
              shown={shownFinding === r.index}
              busy={busy}
            />
          ),
        )}
      </ul>
    </section>
  );
}
