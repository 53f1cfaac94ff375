import { afterEach, describe, expect, test } from 'vitest';
import { useTransport } from '../../ipc';
import { heldTransport } from '../../ipc/fake';
import type { DetectedEntity } from '../../types';
import { detect, protect, protectResiduals } from './actions';
import { initialWorkspace, resetFields, workspace } from '../../state/workspace';
import { residualsOf } from '../../lib/residuals';
import { testEntity } from '../../lib/test-entity';

const entity = testEntity({ review_status: 'Confirmed' });

const clean = { blocked: false, risk: 'Basso', residual_count: 0, findings_count: 0, findings: [] };
const blocked = {
  blocked: true,
  risk: 'Alto',
  residual_count: 1,
  findings_count: 1,
  findings: [{ category: 'Cognome', value: 'Rossi', start: 21, end: 26, severity: 'Alto' }],
};

function ready() {
  workspace.set({ ...initialWorkspace, originalText: 'Mario Rossi scrive a Rossi.', entities: [entity] });
}

afterEach(() => workspace.set(initialWorkspace));

describe('protection and its check, answered late', () => {
  test('a refused protection shows the reason the back end gives', async () => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    ready();
    const done = protect();
    const refusal =
      'Protezione rifiutata: 1 elementi non corrispondono più al testo. Rileva di nuovo i dati sensibili.';
    (await sent(1)).answer({ ok: false, body: refusal });
    await done;
    expect(workspace.get().errorMessage).toBe(`Errore durante la protezione del testo. Riprova. ${refusal}`);
    expect(workspace.get().protectedText).toBe(initialWorkspace.protectedText);
  });

  test("two quick protections never show the first check on the second text", async () => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    ready();
    const first = protect();
    const second = protect();
    (await sent(1)).answer({ ok: true, body: { protected_text: 'T1', session_id: 's1', mapping_cifrato: 'm1' } });
    // The first protection's answer came, but a second one was asked: nothing of it is shown,
    // and it asks for no check.
    (await sent(2)).answer({ ok: true, body: { protected_text: 'T2', session_id: 's2', mapping_cifrato: 'm2' } });
    const check = await sent(3);
    expect(check.command).toBe('scan_leak');
    expect(check.args).toEqual({ protectedText: 'T2' });
    expect(workspace.get().statoControllo).toBe('in-corso');
    check.answer({ ok: true, body: clean });
    await Promise.all([first, second]);
    expect(workspace.get()).toMatchObject({ protectedText: 'T2', sessionId: 's2', statoControllo: 'sicuro' });
  });

  test('a check answered after a newer protection is dropped', async () => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    ready();
    const first = protect();
    (await sent(1)).answer({ ok: true, body: { protected_text: 'T1' } });
    const firstCheck = await sent(2);
    const second = protect();
    firstCheck.answer({ ok: true, body: clean });
    await first;
    // "sicuro" belongs to T1; the second protection has not answered yet.
    expect(workspace.get().statoControllo).toBe('in-corso');
    expect(workspace.get().leakScanResult).toBeNull();
    (await sent(3)).answer({ ok: true, body: { protected_text: 'T2' } });
    (await sent(4)).answer({ ok: true, body: blocked });
    await second;
    expect(workspace.get()).toMatchObject({ protectedText: 'T2', statoControllo: 'bloccato' });
  });

  test('a new protected text drops the findings of the text it replaces', async () => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    ready();
    workspace.set({ protectedText: 'T0', leakScanResult: blocked, statoControllo: 'bloccato', shownFinding: 0 });
    const p = protect();
    (await sent(1)).answer({ ok: true, body: { protected_text: 'T1' } });
    await sent(2);
    expect(workspace.get()).toMatchObject({ protectedText: 'T1', leakScanResult: null, shownFinding: null });
    (await sent(2)).answer({ ok: true, body: clean });
    await p;
  });

  test('answers to calls made before another document was loaded are dropped', async () => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    ready();
    const p = protect();
    const d = detect();
    workspace.set({ originalText: 'altro documento', ...resetFields() });
    (await sent(1)).answer({ ok: true, body: { protected_text: 'T1' } });
    (await sent(2)).answer({
      ok: true,
      body: { entities: [entity], ner_ran: true, ner_error: null, ner_model: 'm', ner_license: 'l', coverage: null },
    });
    await Promise.all([p, d]);
    expect(workspace.get()).toMatchObject({ protectedText: '', entities: [], statoControllo: 'non-eseguito' });
  });
});

describe('protecting residual findings', () => {
  test('the residual becomes a manual entity, then the text is protected and checked again', async () => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    ready();
    const protectedText = '[PERSONA_1] scrive a Rossi.';
    workspace.set({ protectedText, leakScanResult: blocked, statoControllo: 'bloccato' });
    const s = workspace.get();
    const [residual] = residualsOf(protectedText, s.originalText, s.entities, blocked.findings);
    const p = protectResiduals([{ residual, category: 'Cognome' }]);
    const call = await sent(1);
    expect(call.command).toBe('protect_text');
    const sentEntities = call.args.entities as DetectedEntity[];
    expect(sentEntities).toHaveLength(2);
    expect(sentEntities[1]).toMatchObject({
      category: 'Cognome',
      original_value: 'Rossi',
      start: 21,
      end: 26,
      source: 'ManualReview',
      review_status: 'Confirmed',
    });
    call.answer({ ok: true, body: { protected_text: '[PERSONA_1] scrive a [COGNOME_1].' } });
    (await sent(2)).answer({ ok: true, body: clean });
    await p;
    expect(workspace.get().statoControllo).toBe('sicuro');
    expect(workspace.get().entities).toHaveLength(2);
  });
});
