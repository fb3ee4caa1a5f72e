import { useState } from 'react';
import { useBanner } from '../ui/Banner';
import type { SubTabId } from './directoryTab';
import { DIRECTORY_TABS, directoryTab } from './directoryTabs';
import { useDirectoriesMemory } from './directoriesMemory';

// The directories section: six sub-tabs over one frame. The section holds its
// lists only while it is shown; the search and the last message stay when
// the sub-tab changes.

export default function DirectoriesPage() {
  const [subTab, setSubTab] = useState<SubTabId>('clients');
  const [search, setSearch] = useState('');
  const banner = useBanner();
  const memory = useDirectoriesMemory();
  return directoryTab(subTab).render({ subTabs: DIRECTORY_TABS, subTab, onSubTab: setSubTab, search, onSearch: setSearch, banner, memory });
}
