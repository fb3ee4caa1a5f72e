import { dirname, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

// Which part of the client may import which. Sections use frame, ui and
// records and never each other (nor do the manager's desk and the orders
// register, two sections that share the orders folder); the shell opens a
// section only through its lazy import in frame/sections.tsx, so no section
// code lands in the login screen's bundle; ui and records serve everyone and
// know nobody; the costing engine is pure and reads only records and the
// number texts of ui/format.

const clientDir = dirname(dirname(fileURLToPath(import.meta.url)));

const SECTIONS = ['orders', 'warehouse', 'procurement', 'directories'];
const SEPARATE_DESKS = ['orders/manager', 'orders/register'];
const ENGINE = 'orders/engine';
const ENGINE_MAY_IMPORT = ['records', ENGINE, 'ui/format'];
const SHARED = ['ui', 'records'];
const SECTION_DOOR = 'frame/sections.tsx';

/** The path of a client file from the client folder, with forward slashes. */
const clientPath = (file) => relative(clientDir, file).split(sep).join('/');

const within = (path, folder) => path === folder || path.startsWith(`${folder}/`);
const top = (path) => path.split('/')[0];
/** The desk of a path in the orders folder (manager, register, engine), else the section. */
const area = (path) => SEPARATE_DESKS.concat(ENGINE).find((desk) => within(path, desk)) ?? top(path);

/** Why `from` may not import `to` (paths from the client folder, without extension), or null. */
export function forbiddenImport(from, to, lazy) {
  const [own, target] = [top(from), top(to)];
  if (within(from, ENGINE)) {
    return ENGINE_MAY_IMPORT.some((allowed) => within(to, allowed)) ? null : 'the costing engine imports only records';
  }
  if (SHARED.includes(own)) {
    return SECTIONS.includes(target) || target === 'frame' ? `${own}/ imports no section and no frame` : null;
  }
  if (own === 'frame' && SECTIONS.includes(target)) {
    return `${from}.tsx` === SECTION_DOOR && lazy ? null : `frame reaches a section only through a lazy import in ${SECTION_DOOR}`;
  }
  if (SECTIONS.includes(own) && SECTIONS.includes(target) && own !== target) return 'sections never import each other';
  const [fromDesk, toDesk] = [area(from), area(to)];
  if (SEPARATE_DESKS.includes(fromDesk) && SEPARATE_DESKS.includes(toDesk) && fromDesk !== toDesk) {
    return 'the manager desk and the orders register never import each other';
  }
  return null;
}

const stripExtension = (path) => path.replace(/\.(tsx?|jsx?)$/, '');

export const importDirections = {
  meta: {
    type: 'problem',
    docs: { description: 'Keeps the import directions between the parts of the client' },
    schema: [],
    messages: { forbidden: 'Import of {{target}}: {{reason}}.' },
  },
  create(context) {
    const from = stripExtension(clientPath(context.filename));
    if (from.startsWith('..')) return {};
    const check = (source, lazy) => {
      if (!source || source.type !== 'Literal' || typeof source.value !== 'string' || !source.value.startsWith('.')) return;
      const to = stripExtension(clientPath(resolve(dirname(context.filename), source.value)));
      const reason = forbiddenImport(from, to, lazy);
      if (reason) context.report({ node: source, messageId: 'forbidden', data: { target: source.value, reason } });
    };
    return {
      ImportDeclaration: (node) => check(node.source, false),
      ExportNamedDeclaration: (node) => check(node.source, false),
      ExportAllDeclaration: (node) => check(node.source, false),
      ImportExpression: (node) => check(node.source, true),
    };
  },
};

export default { rules: { 'import-directions': importDirections } };
