import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { ClientShell } from './ClientShell';
import './styles.css';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <ClientShell />
  </StrictMode>,
);
