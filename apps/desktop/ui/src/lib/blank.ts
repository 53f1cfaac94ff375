/** Nothing but white space: nothing to detect, save or protect. */
export const isBlank = (text: string) => text.trim() === '';
