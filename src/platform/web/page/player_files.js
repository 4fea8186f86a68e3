// What the player drops on the page or chooses: the files, with each
// dropped folder read (its own files, not its subfolders'), sorted into the
// level files the game reads and the rest.
export const level_names = ['data.dat', 'back.dat', 'back_set.dat'];

// The entries of a drop must be taken while the drop event lasts; their
// files can be read afterwards.
export function dropped_entries(transfer) {
  const entries = [...(transfer.items ?? [])].map((item) => item.webkitGetAsEntry?.()).filter(Boolean);
  return { entries, files: [...transfer.files] };
}

const entry_file = (entry) => new Promise((resolve, reject) => entry.file(resolve, reject));

async function folder_entries(folder) {
  const reader = folder.createReader();
  const all = [];
  // A folder is read a batch at a time, until an empty one.
  for (;;) {
    const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
    if (batch.length === 0) return all;
    all.push(...batch);
  }
}

// { files: [{ name, file, from }], folders: [names] } of a drop (or of
// the files chosen, which come without entries). A file the browser cannot
// hand over is kept with file null: the game is told it cannot be read.
export async function gather(dropped) {
  const files = [], folders = [];
  if (dropped.entries.length === 0) {
    for (const file of dropped.files) files.push({ name: file.name, file, from: null });
    return { files, folders };
  }
  for (const entry of dropped.entries) {
    if (entry.isDirectory) {
      folders.push(entry.name);
      let inside = [];
      try {
        inside = await folder_entries(entry);
      } catch { /* a folder that cannot be listed holds nothing we can read */ }
      for (const e of inside.filter((i) => i.isFile))
        files.push({ name: e.name, file: await entry_file(e).catch(() => null), from: entry.name });
    } else if (entry.isFile) {
      files.push({ name: entry.name, file: await entry_file(entry).catch(() => null), from: null });
    }
  }
  return { files, folders };
}

// "a", "a and b", "a, b and c".
export function listed(names) {
  return names.length < 2 ? names.join('') : `${names.slice(0, -1).join(', ')} and ${names.at(-1)}`;
}
