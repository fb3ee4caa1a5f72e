// Lint rules for the client: TypeScript's recommended checks and the rules of
// hooks, and the import directions between the parts of the client
// (lint/importDirections.js). Formatting is Prettier's business, so no style
// rules here.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';
import korvant from './lint/importDirections.js';

export default tseslint.config(
  { ignores: ['node_modules/', '../dist/'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx}'],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { 'react-hooks': reactHooks, korvant },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      'korvant/import-directions': 'error',
    },
  },
  {
    files: ['**/*.{js,mjs}'],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    files: ['static/public/print-window.js'],
    languageOptions: { globals: { ...globals.browser } },
  },
  {
    files: ['static/public/sw.js'],
    languageOptions: { globals: { ...globals.serviceworker } },
  },
);
