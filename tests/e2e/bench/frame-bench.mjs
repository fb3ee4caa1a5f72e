#!/usr/bin/env node
// Frame benchmark: the login screen's initial JavaScript (gzip) and the time
// from navigation start to the painted login screen (median of 10 cold loads).
//
//   node tests/e2e/bench/frame-bench.mjs [http://localhost:8080/korvant-web/]
//
// Without a URL it starts the reference back-end itself on a free loopback
// port with a fresh data folder (KORVANT_SERVER_BIN, KORVANT_DIST_DIR as in
// the browser tests). It builds nothing: run the client build first.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { DIST_DIR, launchChromium, median, startServer } from './support.mjs';

const LOADS = 10;
const JS_TARGET_KB = 120;
const PAINT_TARGET_MS = 300;

// Marks the moment the login form is in the document and a frame has been
// painted after it.
const markLoginPainted = () => {
  const done = () => {
    if (performance.getEntriesByName('login-painted').length) return true;
    if (!document.querySelector('form input[type="password"]')) return false;
    requestAnimationFrame(() => setTimeout(() => performance.mark('login-painted'), 0));
    return true;
  };
  new MutationObserver((_, observer) => {
    if (done()) observer.disconnect();
  }).observe(document, { childList: true, subtree: true });
};

async function main() {
  const server = process.argv[2] ? { url: process.argv[2], stop() {} } : await startServer();
  const browser = await launchChromium();
  let failed = false;
  try {
    // (a) initial JavaScript: every script the start page loads before any section is opened
    const context = await browser.newContext();
    const page = await context.newPage();
    const scripts = [];
    page.on('response', (response) => {
      if (response.request().resourceType() === 'script') scripts.push(response);
    });
    await page.goto(server.url);
    await page.getByRole('heading', { name: 'Вхід в систему' }).waitFor();
    await page.waitForLoadState('networkidle');
    let gzipBytes = 0;
    const loaded = [];
    for (const response of scripts) {
      const body = await response.body();
      const gz = gzipSync(body, { level: 9 }).length;
      gzipBytes += gz;
      loaded.push(`${new URL(response.url()).pathname} ${(body.length / 1024).toFixed(1)} KB raw, ${(gz / 1024).toFixed(1)} KB gzip`);
    }
    await context.close();
    const jsKb = gzipBytes / 1024;
    console.log('Initial JavaScript of the login screen and frame:');
    for (const line of loaded) console.log('  ' + line);
    console.log(`  total ${jsKb.toFixed(1)} KB gzip (target ≤ ${JS_TARGET_KB} KB)`);
    if (jsKb > JS_TARGET_KB) failed = true;

    // sections come as chunks of their own, none of them loaded up front
    const chunks = readdirSync(join(DIST_DIR, 'assets')).filter((name) => name.endsWith('.js'));
    const initial = new Set(scripts.map((r) => new URL(r.url()).pathname.split('/').pop()));
    const lazy = chunks.filter((name) => !initial.has(name));
    console.log(`Lazy chunks (${lazy.length}): ${lazy.join(', ')}`);
    for (const wanted of ['DashboardPage', 'DirectoriesPage', 'PlaceholderSection']) {
      const own = lazy.some((name) => name.startsWith(wanted + '-'));
      console.log(`  ${wanted}: ${own ? 'own chunk, not loaded at start' : 'NOT a lazy chunk'}`);
      if (!own) failed = true;
    }

    // (b) navigation start → painted login screen, cold loads
    const times = [];
    const fcps = [];
    for (let i = 0; i < LOADS; i++) {
      const ctx = await browser.newContext();
      await ctx.addInitScript(markLoginPainted);
      const p = await ctx.newPage();
      await p.goto(server.url);
      await p.waitForFunction(() => performance.getEntriesByName('login-painted').length > 0);
      const { painted, fcp } = await p.evaluate(() => ({
        painted: performance.getEntriesByName('login-painted')[0].startTime,
        fcp: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
      }));
      times.push(painted);
      fcps.push(fcp);
      await ctx.close();
    }
    const paint = median(times);
    console.log(`Navigation start → painted login screen, median of ${LOADS}: ${paint.toFixed(0)} ms (target ≤ ${PAINT_TARGET_MS} ms)`);
    console.log(`  loads: ${times.map((t) => t.toFixed(0)).join(', ')} ms; first contentful paint median ${median(fcps).toFixed(0)} ms`);
    if (paint > PAINT_TARGET_MS) failed = true;

    // Baseline on the same machine at the same moment: a page of static text from
    // the same server (its manifest), so a busy machine can be told from a slow client.
    const baseline = [];
    for (let i = 0; i < LOADS; i++) {
      const ctx = await browser.newContext();
      const p = await ctx.newPage();
      await p.goto(new URL('manifest.json', server.url).href);
      baseline.push(await p.evaluate(() => performance.getEntriesByType('navigation')[0].responseEnd));
      await ctx.close();
    }
    console.log(`  baseline: navigation start → static file received, median ${median(baseline).toFixed(0)} ms`);
  } finally {
    await browser.close();
    server.stop();
  }
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 2;
});
