import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

// Imports flow one way: sections use frame, ui and records, never each other;
// the costing engine stays pure (records types and the pure format module).
const clientDir = dirname(fileURLToPath(import.meta.url));
const SECTIONS = ['orders', 'warehouse', 'procurement', 'directories'];

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (name === 'node_modules') return [];
    if (statSync(path).isDirectory()) return sourceFiles(path);
    return /\.(ts|tsx)$/.test(name) && !/\.test\.tsx?$/.test(name) ? [path] : [];
  });
}

function localImports(file: string): string[] {
  const text = readFileSync(file, 'utf8');
  const targets = [...text.matchAll(/(?:from|import)\s*\(?\s*['"](\.[^'"]+)['"]/g)].map((m) => m[1]);
  return targets.map((target) => relative(clientDir, resolve(dirname(file), target)));
}

const topFolder = (path: string) => path.split(/[\\/]/)[0];

describe('import direction', () => {
  const files = sourceFiles(clientDir).map((f) => ({ file: relative(clientDir, f), imports: localImports(f) }));

  it('keeps sections apart from each other', () => {
    const crossings = files.flatMap(({ file, imports }) => {
      const own = topFolder(file);
      if (!SECTIONS.includes(own)) return [];
      return imports.filter((to) => SECTIONS.includes(topFolder(to)) && topFolder(to) !== own).map((to) => `${file} -> ${to}`);
    });
    expect(crossings).toEqual([]);
  });

  it('keeps shared layers free of sections', () => {
    const upward = files.flatMap(({ file, imports }) =>
      ['ui', 'records'].includes(topFolder(file))
        ? imports.filter((to) => SECTIONS.includes(topFolder(to)) || topFolder(to) === 'frame').map((to) => `${file} -> ${to}`)
        : [],
    );
    expect(upward).toEqual([]);
  });

  it('keeps the costing engine pure', () => {
    const impure = files.flatMap(({ file, imports }) =>
      file.startsWith(join('orders', 'engine'))
        ? imports
            .filter((to) => !to.startsWith(join('orders', 'engine')) && topFolder(to) !== 'records' && to !== join('ui', 'format'))
            .map((to) => `${file} -> ${to}`)
        : [],
    );
    expect(impure).toEqual([]);
  });
});
