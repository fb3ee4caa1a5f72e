// Where the keyboard lands when a dialog or a section opens: its first field
// that takes input. Buttons are left out on purpose, so opening a form never
// puts the focus on something that Enter would press.
const FIELD = 'input:not([type="hidden"]):not(:disabled), select:not(:disabled), textarea:not(:disabled)';

export function firstField(container: ParentNode): HTMLElement | null {
  for (const field of container.querySelectorAll<HTMLElement>(FIELD)) {
    if (!field.closest('[hidden], [inert], [aria-hidden="true"]')) return field;
  }
  return null;
}
