// Adds up JUnit XML reports into the closing line "N passed, N failed".
// A suite whose report is missing counts as one failure, so a crashed runner
// never reads as green. Exits non-zero when anything failed.
import { readFileSync, existsSync } from 'node:fs';

let passed = 0;
let failed = 0;
let skipped = 0;
for (const file of process.argv.slice(2)) {
  if (!existsSync(file)) {
    console.log(`missing report: ${file}`);
    failed += 1;
    continue;
  }
  const xml = readFileSync(file, 'utf8');
  // A <testcase> either closes itself (passed) or holds its outcome elements
  // up to its </testcase>.
  for (let at = xml.indexOf('<testcase'); at !== -1; at = xml.indexOf('<testcase', at + 1)) {
    const headEnd = xml.indexOf('>', at);
    const head = xml.slice(at, headEnd + 1);
    if (head.endsWith('/>')) { passed += 1; continue; }
    const body = xml.slice(headEnd + 1, xml.indexOf('</testcase>', headEnd));
    if (/<(failure|error)\b/.test(body)) failed += 1;
    else if (/<skipped\b/.test(body)) skipped += 1;
    else passed += 1;
  }
}
console.log(`${passed} passed, ${failed} failed` + (skipped ? `, ${skipped} skipped` : ''));
process.exit(failed > 0 ? 1 : 0);
