// The print window's own script. Once the document written into the window
// has loaded (the copied style sheets with it), it opens the print dialog and
// closes the window half a second after the dialog returns. It is a file of
// the client's origin because the opening page's policy, which the new window
// inherits, admits no inline script.
window.addEventListener('load', function () {
  window.print();
  setTimeout(function () {
    window.close();
  }, 500);
});
