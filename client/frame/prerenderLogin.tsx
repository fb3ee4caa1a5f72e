import { renderToString } from 'react-dom/server';
import { LoginScreen } from './LoginScreen';

// The login screen as markup, drawn into the start page when the client is
// built, so a signed-out user sees it before the client's script has run.
// Nothing is wired to it: the page replaces it when the client mounts.
export function renderLoginScreen(): string {
  return renderToString(<LoginScreen onLoginSuccess={() => undefined} />);
}
