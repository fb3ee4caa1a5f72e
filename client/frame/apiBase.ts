// Every back-end request goes to ApiBase + a path that begins with "/api/".
// Pages served by the development server (ports 5173/5174) talk to the company
// server; everywhere else the back-end shares the page's origin.

const DEVELOPMENT_PORTS = new Set(['5173', '5174']);

export interface PageLocation {
  readonly origin: string;
  readonly port: string;
}

export function computeApiBase(page: PageLocation, companyServerOrigin: string): string {
  return DEVELOPMENT_PORTS.has(page.port) ? companyServerOrigin : page.origin;
}

// Outside a page (the build draws the login screen under Node) there is no
// location and no request is ever sent.
export const ApiBase: string = typeof window === 'undefined' ? '' : computeApiBase(window.location, __KORVANT_SERVER_ORIGIN__);
