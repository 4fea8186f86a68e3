// The static server of ./play --web and the browser tests, run as ./play
// runs it, against what a network may send: broken escapes, paths that
// climb out of the site, a NUL, a long address, HEAD, POST, a backwards
// range and many connections at once. It never stops, and serves nothing
// from outside its folder.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { once } from 'node:events';
import { build_dir, source_dir, web_dir } from './browser.mjs';

const secret = 'nothing from outside the site';
const request_ms = 5000;

// node tools/web/serve.mjs dir 0, as ./play --web starts it; resolves once it listens.
async function start_server(dir) {
  const server = spawn(process.execPath, [join(source_dir, 'tools/web/serve.mjs'), dir, '0'],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  server.stderr.on('data', (d) => { said += d; });
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const found = String(d).match(/127\.0\.0\.1:(\d+)/);
      if (found) resolve(Number(found[1]));
    });
    server.once('exit', (status) => reject(new Error(`the server stopped (${status}): ${said}`)));
  });
  return { server, port, errors: () => said };
}

// One request as the bytes given (the path exactly as written); the status,
// the head and the body, or status 0 when the server closed without answering.
function send(port, head) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    const timer = setTimeout(() => {
      socket.destroy();
      reject(new Error(`no answer in ${request_ms} ms to ${head.slice(0, 80)}`));
    }, request_ms);
    socket.on('data', (d) => chunks.push(d));
    socket.on('error', () => {});
    socket.on('close', () => {
      clearTimeout(timer);
      const all = Buffer.concat(chunks);
      const split = all.indexOf('\r\n\r\n');
      const top = all.subarray(0, split < 0 ? all.length : split).toString('latin1');
      resolve({ status: Number(top.match(/^HTTP\/1\.1 (\d+)/)?.[1] ?? 0), head: top,
        body: split < 0 ? Buffer.alloc(0) : all.subarray(split + 4) });
    });
    socket.write(head);
  });
}
const get = (port, path, more = '') =>
  send(port, `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n${more}\r\n`);

describe('the static server', () => {
  let work, site, running, built;
  before(async () => {
    // A site with a file beside it, and a link in it to that file.
    work = mkdtempSync(join(tmpdir(), 'scrollfire-serve-'));
    site = join(work, 'site');
    mkdirSync(join(site, 'folder'), { recursive: true });
    writeFileSync(join(site, 'index.html'), '<p>the page</p>\n');
    writeFileSync(join(site, 'folder', 'inside.txt'), 'inside\n');
    writeFileSync(join(work, 'secret.txt'), secret);
    symlinkSync(join(work, 'secret.txt'), join(site, 'link.txt'));
    running = await start_server(site);
    built = await start_server(web_dir);
  });
  after(async () => {
    for (const s of [running, built]) s?.server.kill();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  for (const path of ['/%E0%A4%A', '/%', '/%zz', '/%00', '/index.html%00', '/..%2fsecret.txt', '/../secret.txt',
    '/%2e%2e/secret.txt', '/%2e%2e%2fsecret.txt', '/..%5csecret.txt', '/folder/../../secret.txt',
    '//../secret.txt', '/folder/%2e%2e/%2e%2e/secret.txt', '/link.txt', '/folder/', '/folder']) {
    test(`GET ${path} serves nothing and the server goes on`, async () => {
      const answer = await get(running.port, path);
      assert.ok(answer.status >= 400 && answer.status < 500, `${path}: ${answer.status}`);
      assert.ok(!answer.body.includes(secret), `${path} served the file outside the site`);
      assert.ok(!answer.body.includes('inside.txt'), `${path} listed a folder`);
      assert.equal((await get(running.port, '/')).status, 200);
    });
  }

  test('the built site serves its files and nothing beside build/web/', async () => {
    const page = await get(built.port, '/');
    assert.equal(page.status, 200);
    assert.match(page.body.toString(), /scrollfire/);
    // The module comes compressed, as what it is, for the page to inflate.
    const wasm = await get(built.port, '/scrollfire.wasm.gz');
    assert.equal(wasm.status, 200);
    assert.match(wasm.head, /content-type: application\/gzip/i);
    assert.ok(wasm.body.subarray(0, 2).equals(Buffer.from([0x1f, 0x8b])), 'a gzip file');
    for (const path of ['/..%2fweb-tunes/reckday.ogg', '/../web-tunes/reckday.ogg', '/%2e%2e/web-tunes/reckday.ogg']) {
      const answer = await get(built.port, path);
      assert.notEqual(answer.status, 200, path);
      assert.ok(!answer.body.subarray(0, 4).equals(Buffer.from('OggS')), `${path} served a tune from ${build_dir}`);
    }
  });

  test('HEAD answers without a body, POST and other methods are refused', async () => {
    const head = await send(running.port, 'HEAD / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n');
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    for (const method of ['POST', 'PUT', 'DELETE']) {
      const answer = await send(running.port,
        `${method} /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello`);
      assert.equal(answer.status, 405, method);
    }
  });

  test('a long address, a backwards range and a request that is no HTTP do not stop it', async () => {
    const long = await get(running.port, `/${'a'.repeat(100000)}`);
    assert.ok(long.status === 0 || long.status >= 400, `a long address: ${long.status}`);
    const backwards = await get(running.port, '/index.html', 'Range: bytes=10-5\r\n');
    assert.ok([200, 206, 416].includes(backwards.status), `a backwards range: ${backwards.status}`);
    const nonsense = await send(running.port, 'hello\r\n\r\n');
    assert.ok(nonsense.status === 0 || nonsense.status === 400);
    assert.equal((await get(running.port, '/')).status, 200);
  });

  test('200 connections at once are all answered', async () => {
    const answers = await Promise.all(Array.from({ length: 200 }, () => get(running.port, '/index.html')));
    assert.deepEqual([...new Set(answers.map((a) => a.status))], [200]);
    assert.ok(answers.every((a) => a.body.toString() === '<p>the page</p>\n'));
  });

  test('after all of it both servers still run and have printed no error', async () => {
    for (const s of [running, built]) {
      assert.equal(s.server.exitCode, null);
      assert.equal((await get(s.port, '/')).status, 200);
      assert.equal(s.errors(), '');
    }
  });
});

test('the server refuses a port it cannot have with one message', async () => {
  const first = await start_server(web_dir);
  try {
    const second = spawn(process.execPath, [join(source_dir, 'tools/web/serve.mjs'), web_dir, String(first.port)],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    second.stderr.on('data', (d) => { said += d; });
    const [status] = await once(second, 'exit');
    assert.equal(status, 1);
    assert.match(said, new RegExp(`^cannot serve on 127\\.0\\.0\\.1:${first.port}: .*\\n$`));
  } finally {
    first.server.kill();
  }
});
