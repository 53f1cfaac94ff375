import { useMemo } from 'react';
import { functionsStatus, protectionStatus, type StatusWords, type SystemFacts } from '../lib/status';
import { useTexts } from '../state/settings';
import { useSystem } from '../state/system';
import { useWorkspace } from '../state/workspace';

function useFacts(): SystemFacts {
  const storage = useWorkspace((s) => s.storageStatus);
  const ner = useWorkspace((s) => s.nerStatus);
  const stato = useWorkspace((s) => s.statoControllo);
  const isScanStale = useWorkspace((s) => s.isScanStale);
  const lastCheck = useWorkspace((s) => s.leakScanResult);
  const dictionaries = useSystem((s) => s.dictionaries);
  return useMemo(
    () => ({ storage, ner, dictionaries, stato, isScanStale, lastCheck }),
    [storage, ner, dictionaries, stato, isScanStale, lastCheck],
  );
}

function Words({ words, className }: { words: StatusWords; className: string }) {
  return (
    <div
      className={`${className} tone-${words.tone}`}
      role="status"
      tabIndex={0}
      title={words.reasons.join('\n')}
      aria-description={words.reasons.join('. ')}
    >
      <span className={`dot ${words.tone}`} /> {words.label}
    </div>
  );
}

/** The top bar's badge. */
export function ProtectionStatus() {
  const t = useTexts();
  const facts = useFacts();
  return <Words words={protectionStatus(t, facts)} className="status-pill" />;
}

/** The sidebar's line. */
export function FunctionsStatus() {
  const t = useTexts();
  const facts = useFacts();
  return <Words words={functionsStatus(t, facts)} className="badge-operational" />;
}
