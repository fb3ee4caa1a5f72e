import type { ESLint, Rule } from 'eslint';

export function forbiddenImport(from: string, to: string, lazy: boolean): string | null;
export const importDirections: Rule.RuleModule;
declare const plugin: ESLint.Plugin;
export default plugin;
