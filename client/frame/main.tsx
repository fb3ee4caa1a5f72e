import { StrictMode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { ClientShell } from './ClientShell';
import './styles.css';

const rootElement = document.getElementById('root')!;
// The built start page may already show the login screen, inert (see
// vite.config.ts); the first commit replaces it. That commit runs now rather
// than in a later task, so by DOMContentLoaded the fields are live ones.
const startPageDrewScreen = rootElement.querySelector('[data-prerendered]') !== null;

flushSync(() => {
  createRoot(rootElement).render(
    <StrictMode>
      <ClientShell startPageDrewScreen={startPageDrewScreen} />
    </StrictMode>,
  );
});
