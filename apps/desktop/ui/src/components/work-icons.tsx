import { icon } from './icons';

// Icons of the archive, vocabulary and restore views.
export const FloppyIcon = icon(<><path d="M5 4h11l3 3v12a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1z" /><path d="M8 4v5h7V4" /><rect x="8" y="13" width="8" height="6" rx="1" /></>);
export const PencilIcon = icon(<><path d="M15.5 5.5 18.5 8.5" /><path d="M4 20l1-4L16 5a2.1 2.1 0 0 1 3 3L8 19z" /></>);
export const BinIcon = icon(<><path d="M4 7h16" /><path d="M10 11v6M14 11v6" /><path d="M6 7l1 13h10l1-13" /><path d="M9 7V4h6v3" /></>);
export const PlusIcon = icon(<path d="M12 5v14M5 12h14" />);
export const SearchIcon = icon(<><circle cx="11" cy="11" r="6.5" /><path d="m16 16 4 4" /></>);
export const CheckCircleIcon = icon(<><circle cx="12" cy="12" r="9" /><path d="m8 12.5 2.8 2.8L16.5 9.5" /></>);
