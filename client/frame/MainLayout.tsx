import { Suspense, useEffect, useRef } from 'react';
import { ScreenLoading } from '../ui/Spinner';
import { Header, type HeaderProps } from './Header';
import { preloadScreens, sectionScreen } from './sections';
import { Sidebar, type SidebarProps } from './Sidebar';
import { useArrivalFocus } from './useArrivalFocus';

export type MainLayoutProps = SidebarProps & HeaderProps;

// Sidebar at the left; to its right the header and the section area, which
// draws the active section's screen and drops the previous one (and all it loaded).
// The first Tab stop is a link past the sidebar and the header to the section.
export function MainLayout(props: MainLayoutProps) {
  const Screen = sectionScreen(props.activeTab);
  const heading = useRef<HTMLHeadingElement>(null);
  const content = useRef<HTMLElement>(null);
  useArrivalFocus(props.activeTab, heading, content);
  // The other screens' chunks load while the first one is in use.
  useEffect(() => whenIdle(preloadScreens), []);
  return (
    <div className="theme-fade h-full bg-slate-950 text-slate-100">
      <a
        href="#section-content"
        onClick={(event) => {
          // Focus, not the address: the client keeps no state in the URL.
          event.preventDefault();
          content.current?.focus();
        }}
        className="sr-only z-[60] rounded-xl bg-blue-600 px-4 py-2 text-sm font-bold text-white focus:not-sr-only focus:fixed focus:left-3 focus:top-3"
      >
        Перейти до змісту
      </a>
      <Sidebar {...props} />
      <div className={`content-motion flex h-full flex-col ${props.collapsed ? 'ml-16' : 'ml-64'}`}>
        <Header {...props} headingRef={heading} />
        <main id="section-content" ref={content} tabIndex={-1} className="theme-fade flex-1 overflow-y-auto p-3 outline-none sm:p-6">
          <div className="mx-auto max-w-7xl">
            <Suspense fallback={<ScreenLoading />}>
              <Screen key={props.activeTab} />
            </Suspense>
          </div>
        </main>
      </div>
    </div>
  );
}

/** Runs `task` once the page has a moment, and at the latest after half a second; answers how to call it off. */
function whenIdle(task: () => void): () => void {
  if (typeof requestIdleCallback === 'function') {
    const handle = requestIdleCallback(task, { timeout: 500 });
    return () => cancelIdleCallback(handle);
  }
  const handle = setTimeout(task, 200);
  return () => clearTimeout(handle);
}
