#!/usr/bin/env node
// Speed of the costing engine's two entry points, one thread in Node, on the
// code as the product ships it: the engine is bundled first (a test runner's
// module wrappers would add a cost per cross-module call that the product
// does not pay), then each entry point is timed in rounds of one second after
// a warm-up, and the median round is printed.
//
//   node client/orders/engine/engine-bench.mjs
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { build } from 'vite';

const clientDir = fileURLToPath(new URL('../..', import.meta.url));
const TARGETS = { calculateJob: 50_000, quickSubtotal: 500_000 };
const ROUNDS = 7;

const outDir = mkdtempSync(join(tmpdir(), 'korvant-engine-bench-'));
try {
  await build({
    root: clientDir,
    configFile: false,
    logLevel: 'error',
    // Bundle the packages too (a server build would leave them outside), as the client ships them.
    ssr: { noExternal: true },
    build: { ssr: 'orders/engine/benchJob.ts', outDir, minify: true, emptyOutDir: true },
  });
  const engine = await import(pathToFileURL(join(outDir, 'benchJob.js')).href);

  let quantity = 10000;
  const entries = {
    // Alternating run lengths keep the calls from being folded into one.
    calculateJob: () => engine.calculateJob(engine.job, engine.refs, (quantity = quantity === 10000 ? 10001 : 10000)),
    quickSubtotal: () => engine.quickSubtotal(engine.job, engine.refs, (quantity = quantity === 10000 ? 10001 : 10000)),
  };

  for (const [name, call] of Object.entries(entries)) {
    timeRound(call, 1000); // warm-up: let the JIT settle
    const rounds = Array.from({ length: ROUNDS }, () => timeRound(call, 1000)).sort((a, b) => a - b);
    const median = rounds[ROUNDS >> 1];
    const verdict = median >= TARGETS[name] ? 'met' : 'NOT met';
    console.log(
      `${name}: ${Math.round(median).toLocaleString('en')} calls/s (median of ${ROUNDS} one-second rounds, ` +
        `range ${Math.round(rounds[0]).toLocaleString('en')}–${Math.round(rounds[ROUNDS - 1]).toLocaleString('en')}; ` +
        `target ≥ ${TARGETS[name].toLocaleString('en')}: ${verdict})`,
    );
  }
} finally {
  rmSync(outDir, { recursive: true, force: true });
}

/** Calls per second over one round of about `ms` milliseconds. */
function timeRound(call, ms) {
  let calls = 0;
  const start = performance.now();
  let now = start;
  while (now - start < ms) {
    for (let i = 0; i < 1000; i++) call();
    calls += 1000;
    now = performance.now();
  }
  return (calls * 1000) / (now - start);
}
