import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { describe, expect, test } from 'vitest';

// The front end's map, checked over its import graph: views never import
// one another (the app layer composes them), the layers below the views
// never reach up into them, and components only read state and call actions.

const SRC = import.meta.dirname;

function sources(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((d) => {
    const path = join(dir, d.name);
    if (d.isDirectory()) return sources(path);
    return /\.(ts|tsx)$/.test(d.name) && !/\.test\.tsx?$/.test(d.name) ? [path] : [];
  });
}

interface Edge {
  from: string; // path under src/, with '/'
  to: string; // the imported path under src/, or the package name
}

const IMPORT = /(?:^|\n)\s*(?:import|export)\s+(?:type\s+)?(?:[^'";]*?\s+from\s+)?['"]([^'"]+)['"]/g;

function edgesOf(file: string, text: string): Edge[] {
  const from = relative(SRC, file).split(sep).join('/');
  return [...text.matchAll(IMPORT)].map((m) => {
    const spec = m[1];
    const to = spec.startsWith('.') ? relative(SRC, resolve(dirname(file), spec)).split(sep).join('/') : spec;
    return { from, to };
  });
}

/** The view folder a path lies in, or null. */
function viewOf(path: string): string | null {
  const m = /^views\/([^/]+)\//.exec(path + '/');
  return m ? m[1] : null;
}

const files = sources(SRC).map((file) => ({ file, text: readFileSync(file, 'utf8') }));
const edges = files.flatMap(({ file, text }) => edgesOf(file, text));

describe('the import graph', () => {
  test('the graph was read (a broken reader would pass every rule)', () => {
    expect(files.length).toBeGreaterThan(30);
    expect(edges.some((e) => e.from === 'App.tsx' && e.to === 'views/workspace/WorkspaceView')).toBe(true);
    expect(edges.some((e) => e.from === 'views/vocabulary/VocabularyView.tsx' && e.to === 'components/source-card.css')).toBe(true);
  });

  test('no view imports another', () => {
    const crossing = edges.filter((e) => {
      const a = viewOf(e.from);
      const b = viewOf(e.to);
      return a !== null && b !== null && a !== b;
    });
    expect(crossing).toEqual([]);
  });

  test('only the app layer reaches into the views', () => {
    const upward = edges.filter((e) => viewOf(e.to) !== null && viewOf(e.from) === null && e.from !== 'App.tsx');
    expect(upward).toEqual([]);
  });

  test('components call no command and change no store themselves', () => {
    const offending = files
      .filter(({ file }) => file.endsWith('.tsx'))
      .flatMap(({ file, text }) => {
        const name = relative(SRC, file);
        const found: string[] = [];
        if (/\binvoke\s*\(/.test(text) || /import\s*\{[^}]*\binvoke\b[^}]*\}\s*from/.test(text)) found.push(`${name}: invoke`);
        for (const m of text.matchAll(/\b(workspace|app|system|settings)\.set\s*\(/g)) found.push(`${name}: ${m[0]}`);
        return found;
      });
    expect(offending).toEqual([]);
  });
});
