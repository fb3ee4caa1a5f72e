// Runs only when the module loads from the built-in files: it calls the
// bridge with a name that tells the test where the call came from.
document.getElementById('root').textContent = 'module loaded';
window.__KORVANT_HOST__.invoke('open_pdf_from_bytes', {
  bytes: [37, 80, 68, 70, 45, 0, 255, 10],
  fileName: 'from-private-scheme',
});
