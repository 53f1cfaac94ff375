import { createStore, useStore } from './store';

export type ViewId =
  | 'workspace'
  | 'documents'
  | 'dictionaries'
  | 'vocabulary'
  | 'languages'
  | 'account'
  | 'settings'
  | 'privacy';

export interface AppState {
  activeView: ViewId;
}

export const app = createStore<AppState>({ activeView: 'workspace' });

export function useActiveView(): ViewId {
  return useStore(app, (s) => s.activeView);
}

export function navigate(view: ViewId): void {
  app.set({ activeView: view });
}
