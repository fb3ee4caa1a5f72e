// Builds the labels page into the folder given as the first argument, with the
// client's own packages (the client folder holds node_modules; this one not).
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const clientDir = resolve(here, '../../../client');
const require = createRequire(join(clientDir, 'package.json'));
const load = async (name) => import(pathToFileURL(require.resolve(name)).href);

const outDir = resolve(process.argv[2] ?? '/tmp/korvant-labels-page');
const { build } = await load('vite');
const react = (await load('@vitejs/plugin-react')).default;
const tailwindcss = (await load('@tailwindcss/vite')).default;
const packageDir = (name) => dirname(require.resolve(`${name}/package.json`));

await build({
  configFile: false,
  root: here,
  base: './',
  logLevel: 'warn',
  plugins: [react(), tailwindcss()],
  resolve: { alias: { react: packageDir('react'), 'react-dom': packageDir('react-dom') } },
  define: { __KORVANT_SERVER_ORIGIN__: '""', __KORVANT_WMS_ACCESS_CODE__: '""' },
  // The client's public files: the print window's script among them.
  publicDir: join(clientDir, 'static/public'),
  build: { outDir, emptyOutDir: true, target: 'es2022' },
});
console.log(`labels page built in ${outDir}`);
