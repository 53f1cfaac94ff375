// Called each time the workspace becomes visible: the storage status and the
// document list are asked for here (archive panel).
export async function refreshArchive(): Promise<void> {}
