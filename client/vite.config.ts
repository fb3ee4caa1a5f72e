import { createServer, type Plugin } from 'vite';
import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const clientDir = fileURLToPath(new URL('.', import.meta.url));

// The company server's origin, used as ApiBase when the page is served by the
// development server (ports 5173/5174). A build setting, not a run-time one.
const companyServerOrigin = process.env.KORVANT_SERVER_ORIGIN ?? 'https://erp.korvant.example';

// The warehouse access code: the one default lives in config/wms-access-code,
// which the back-end's build reads too; KORVANT_WMS_CODE overrides it here.
const wmsAccessCode = process.env.KORVANT_WMS_CODE ?? readFileSync(new URL('../config/wms-access-code', import.meta.url), 'utf8').trim();

// Puts the login screen, drawn by the real component, into the built start
// page. Its wrapper is inert, so nothing can be typed or clicked there that the
// client would lose, and it is hidden when the start page's script finds a
// stored sign-in (the start page's style block). The client's first commit
// empties the root element, wrapper included, and draws its own screen in the
// same step.
function prerenderLoginScreen(): Plugin {
  return {
    name: 'korvant-prerender-login',
    apply: 'build',
    async transformIndexHtml(html) {
      const loader = await createServer({
        configFile: false,
        root: clientDir,
        logLevel: 'error',
        appType: 'custom',
        server: { middlewareMode: true, hmr: false, ws: false },
        define: { __KORVANT_SERVER_ORIGIN__: '""', __KORVANT_WMS_ACCESS_CODE__: '""' },
      });
      try {
        const { renderLoginScreen } = await loader.ssrLoadModule('/frame/prerenderLogin.tsx');
        const markup: string = renderLoginScreen();
        const empty = '<div id="root"></div>';
        if (!html.includes(empty)) throw new Error('start page has no empty root element');
        return html.replace(empty, `<div id="root"><div data-prerendered inert>${markup}</div></div>`);
      } finally {
        await loader.close();
      }
    },
  };
}

export default defineConfig({
  root: 'static',
  base: '/korvant-web/',
  publicDir: 'public',
  plugins: [react(), tailwindcss(), prerenderLoginScreen()],
  define: {
    __KORVANT_SERVER_ORIGIN__: JSON.stringify(companyServerOrigin),
    __KORVANT_WMS_ACCESS_CODE__: JSON.stringify(wmsAccessCode),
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
    // Unit tests never need the style sheets a page links; loading them only
    // reaches for servers that are not there.
    environmentOptions: { happyDOM: { settings: { disableCSSFileLoading: true } } },
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**'],
    setupFiles: [clientDir + 'test-setup.ts'],
    // Page tests render whole sections; on a busy machine one can take longer
    // than the default 5 s without hanging.
    testTimeout: 20_000,
  },
});
