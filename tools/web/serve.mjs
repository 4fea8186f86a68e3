// The static server of build/web/ on 127.0.0.1, for ./play --web and the
// browser tests:  node tools/web/serve.mjs DIR [PORT]
// The files are served by serve-handler and the text among them compressed
// by compression, as web hosts do (npm, pinned in package-lock.json beside
// this file and installed by scripts/install-deps); this only binds them to
// this machine and turns away what a static site never answers.
import { createServer } from 'node:http';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import compression from 'compression';
import handler from 'serve-handler';

// Serves dir on 127.0.0.1:port (0: any free port); resolves to { url, close() }.
// With compress false the text goes as it is, as from a host that does not
// compress (for the benchmark).
export function serve(dir, port = 0, { compress: compressing = true } = {}) {
  const options = {
    public: resolve(dir),
    cleanUrls: false,
    directoryListing: false,
    symlinks: false,
    etag: true,
    rewrites: [{ source: '/', destination: '/index.html' }],
    // Always asked again, so a new build is played at once.
    headers: [{ source: '**', headers: [{ key: 'Cache-Control', value: 'no-cache' }] }],
  };
  // The page's scripts and styles; the module and the packs come compressed already.
  const compress = compressing ? compression() : (request, response, next) => next();
  const server = createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    // A NUL in the path is no file's name (the file system would refuse it with an error to the log).
    if (/%00/.test(request.url)) {
      response.writeHead(400).end();
      return;
    }
    compress(request, response, () => handler(request, response, options).catch(() => response.destroy()));
  });
  return new Promise((resolve_listening, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve_listening({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port = '8070'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serve(dir, Number(port)).catch((error) => {
    console.error(`cannot serve on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`scrollfire is at ${url} (Ctrl+C stops the server)`);
}
