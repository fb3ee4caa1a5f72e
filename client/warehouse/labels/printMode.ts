/** What the label dialog shows and prints. */
export type PrintMode = 'location' | 'roll' | 'rack_content' | 'bulk_rolls';
