// Where the keyboard lands when a dialog or a section opens: its first field
// that takes input. Buttons are left out on purpose, so opening a form never
// puts the focus on something that Enter would press.
const FIELD = 'input:not([type="hidden"]):not(:disabled), select:not(:disabled), textarea:not(:disabled)';

/**
 * Focuses the first field inside `container` that takes the focus (one that is
 * not drawn, such as a file input behind its button, does not); says whether
 * one did.
 */
export function focusFirstField(container: ParentNode): boolean {
  for (const field of container.querySelectorAll<HTMLElement>(FIELD)) {
    if (field.closest('[inert], [aria-hidden="true"]')) continue;
    field.focus();
    if (document.activeElement === field) return true;
  }
  return false;
}
