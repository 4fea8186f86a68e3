// The page's files over the network with the bytes counted as they come,
// for a progress bar, and inflated when they are gzip files (the module and
// the game's pack are packed so, whatever the host; a host that sends them
// already inflated is fine too).

// Resolves to the bytes of each file, inflated, once all have come;
// on_progress(done, total) hears each piece as it arrives (total 0 when the
// server did not say how large a file is). Rejects with a message naming
// the file that could not be had.
export async function fetch_all(files, on_progress) {
  const responses = await Promise.all(files.map(async (file) => {
    let response;
    try {
      response = await fetch(file);
    } catch {
      throw new Error(`cannot load ${file}: the network did not answer`);
    }
    if (!response.ok) throw new Error(`cannot load ${file} (${response.status} ${response.statusText})`.trim());
    return response;
  }));
  // A length sent for bytes the browser hands over inflated would not be
  // the length read: the whole is then not known.
  const lengths = responses.map((r) => (r.headers.get('Content-Encoding') ? 0 : Number(r.headers.get('Content-Length'))));
  const total = lengths.every((n) => n > 0) ? lengths.reduce((a, b) => a + b, 0) : 0;
  let done = 0;
  on_progress(done, total);
  return Promise.all(responses.map(async (response) => {
    const pieces = [];
    const reader = response.body.getReader();
    for (;;) {
      const { done: ended, value } = await reader.read();
      if (ended) break;
      pieces.push(value);
      done += value.byteLength;
      on_progress(done, total && Math.max(total, done));
    }
    return inflated(new Uint8Array(await new Blob(pieces).arrayBuffer()));
  }));
}

// A gzip file's contents (it starts 1f 8b); any other bytes as they are.
export async function inflated(bytes) {
  if (bytes.length < 2 || bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// "120 of 230 KB" (or "120 KB" while the whole is not known).
export function kilobytes(done, total) {
  const kb = (n) => Math.round(n / 1000);
  return total > 0 ? `${kb(done)} of ${kb(total)} KB` : `${kb(done)} KB`;
}
