import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { fileURLToPath } from 'node:url';

const clientDir = fileURLToPath(new URL('.', import.meta.url));

// The company server's origin, used as ApiBase when the page is served by the
// development server (ports 5173/5174). A build setting, not a run-time one.
const companyServerOrigin = process.env.KORVANT_SERVER_ORIGIN ?? 'https://erp.korvant.example';

export default defineConfig({
  root: 'static',
  base: '/korvant-web/',
  publicDir: 'public',
  plugins: [react(), tailwindcss()],
  define: {
    __KORVANT_SERVER_ORIGIN__: JSON.stringify(companyServerOrigin),
  },
  build: {
    outDir: '../../dist',
    emptyOutDir: true,
    target: 'es2022',
    assetsDir: 'assets',
  },
  server: { port: 5173 },
  test: {
    root: clientDir,
    environment: 'happy-dom',
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**'],
    setupFiles: [clientDir + 'test-setup.ts'],
  },
});
