// Checks a built Modern site from outside, as its visitors' browsers and the checkers web
// people trust see it. Serves SITE over loopback HTTP and prints one line per problem;
// exits 1 when there is any.
//   node check_modern_site.mjs SITE [--lighthouse]
// - every page: 0 errors in the Nu Html Checker, 0 violations in axe-core (in Chromium);
// - at 390x844 (scale 3) and 1920x1080 (scale 1): no horizontal scrolling; the 2x
//   thumbnails are those loaded at scale 3 and the 1x at scale 1;
// - a picture's page: ArrowRight leads to the next picture's page, Escape to the section page
//   that holds it; at phone size it loads at most 600 KB of pictures;
// - with --lighthouse: accessibility, best practices and SEO 100 on a section page and a
//   picture's page (mobile), and their performance scores printed.
import {execFile, spawnSync} from 'node:child_process';
import {promisify} from 'node:util';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || '');
const withLighthouse = process.argv.includes('--lighthouse');
const problems = [];
const problem = (text) => { problems.push(text); console.log('problem: ' + text); };

function pagesOf(folder) {
  const found = [];
  for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) found.push(...pagesOf(full));
    else if (entry.name.endsWith('.html')) found.push(full);
  }
  return found.sort();
}

const pages = pagesOf(site);
if (pages.length === 0) problem(`no page in ${site}`);

// The Nu Html Checker, all pages at once.
{
  const jar = path.join(here, 'node_modules/vnu-jar/build/dist/vnu.jar');
  const run = spawnSync('java', ['-jar', jar, '--errors-only', '--format', 'json', ...pages], {encoding: 'utf8'});
  if (run.error) problem(`the Nu Html Checker did not run: ${run.error.message}`);
  else {
    const messages = JSON.parse(run.stderr || '{"messages":[]}').messages;
    for (const m of messages) problem(`vnu: ${path.relative(site, fileURLToPath(m.url))}:${m.lastLine}: ${m.message}`);
    console.log(`vnu: ${pages.length} pages, ${messages.length} errors`);
  }
}

const types = {'.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript', '.jpg': 'image/jpeg'};
const server = http.createServer((request, response) => {
  const file = path.join(site, decodeURIComponent(new URL(request.url, 'http://x').pathname));
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'max-age=3600'});
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const address = (page) => origin + '/' + path.relative(site, page).split(path.sep).join('/');

const {chromium} = await import('playwright-core');
const browser = await chromium.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                       args: ['--disable-gpu', '--disable-background-networking']});
const axeSource = fs.readFileSync(path.join(here, 'node_modules/axe-core/axe.min.js'), 'utf8');
const screens = [{name: 'phone', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                 {name: 'desktop', viewport: {width: 1920, height: 1080}, deviceScaleFactor: 1}];
let axeRuns = 0, axeViolations = 0, thumbnailsSeen = 0;
try {
  for (const screen of screens) {
    const context = await browser.newContext(screen);
    const page = await context.newPage();
    let pictureBytes = 0;
    page.on('response', async (response) => {
      if (response.url().endsWith('.jpg') && response.status() === 200) {
        pictureBytes += (await response.body().catch(() => Buffer.alloc(0))).length;
      }
    });
    for (const file of pages) {
      const where = `${path.relative(site, file)} (${screen.name})`;
      pictureBytes = 0;
      await page.goto(address(file), {waitUntil: 'load'});
      await page.waitForTimeout(50);
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      if (overflow > 0) problem(`${where}: scrolls ${overflow} px sideways`);
      const loaded = await page.evaluate(() =>
        [...document.querySelectorAll('img[srcset]')].filter((i) => i.complete && i.currentSrc).map((i) => i.currentSrc));
      for (const source of loaded) {
        const isThumbnail = /-t2?\.jpg$/.test(source);
        if (!isThumbnail) continue;
        ++thumbnailsSeen;
        const double = source.endsWith('-t2.jpg');
        if (screen.deviceScaleFactor === 3 && !double) problem(`${where}: loaded the 1x thumbnail ${source}`);
        if (screen.deviceScaleFactor === 1 && double) problem(`${where}: loaded the 2x thumbnail ${source}`);
      }
      if (screen.name === 'phone' && /\/v\d+\.html$/.test(file) && pictureBytes > 600 * 1024)
        problem(`${where}: loaded ${pictureBytes} bytes of pictures`);
      if (screen.name === 'desktop') {
        await page.addScriptTag({content: axeSource});
        const result = await page.evaluate(async () => await window.axe.run(document));
        ++axeRuns;
        axeViolations += result.violations.length;
        for (const v of result.violations)
          problem(`axe: ${where}: ${v.id}: ${v.help} (${v.nodes.length}x: ${v.nodes[0].target.join(' ')})`);
      }
    }
    await context.close();
  }
  console.log(`axe: ${axeRuns} pages, ${axeViolations} violations; ${thumbnailsSeen} thumbnails loaded at the right density`);
  // The keys on a picture's page that has a next one.
  const viewer = pages.find((p) => /\/v0\.html$/.test(p) && fs.existsSync(path.join(path.dirname(p), 'v1.html')));
  if (viewer) {
    const page = await browser.newPage();
    await page.goto(address(viewer), {waitUntil: 'load'});
    await Promise.all([page.waitForURL(/\/v1\.html/), page.keyboard.press('ArrowRight')]);
    await Promise.all([page.waitForURL(/\/v0\.html/), page.keyboard.press('ArrowLeft')]);
    await Promise.all([page.waitForURL(/\/(index|p\d+)\.html/), page.keyboard.press('Escape')]);
    console.log(`keys: ArrowRight, ArrowLeft and Escape followed on ${path.relative(site, viewer)}`);
    await page.close();
  } else {
    problem('no picture page with a next one to try the keys on');
  }
} finally {
  await browser.close();
}

if (withLighthouse) {
  const cli = path.join(here, 'node_modules/lighthouse/cli/index.js');
  const section = pages.find((p) => /\/index\.html$/.test(p) && path.dirname(p) !== site);
  const viewer = pages.find((p) => /\/v0\.html$/.test(p));
  for (const file of [section, viewer].filter(Boolean)) {
    // Not a synchronous call: this process serves the pages Lighthouse loads.
    const {stdout: out} = await promisify(execFile)('node', [cli, address(file), '--output=json', '--quiet', '--form-factor=mobile',
                                      '--only-categories=performance,accessibility,best-practices,seo',
                                      `--chrome-flags=--headless=new --disable-gpu${process.getuid?.() === 0 ? ' --no-sandbox' : ''}`],
                             {env: {...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium'},
                              maxBuffer: 64 * 1024 * 1024, encoding: 'utf8'});
    const report = JSON.parse(out);
    const categories = report.categories;
    const failing = (id) => categories[id].auditRefs.filter((r) => r.weight > 0 && report.audits[r.id].score !== null &&
                                                                   report.audits[r.id].score < 1).map((r) => r.id);
    const score = (id) => Math.round(categories[id].score * 100);
    console.log(`lighthouse: ${path.relative(site, file)}: performance ${score('performance')}, accessibility ` +
                `${score('accessibility')}, best practices ${score('best-practices')}, SEO ${score('seo')}`);
    for (const id of ['accessibility', 'best-practices', 'seo'])
      if (score(id) < 100) problem(`lighthouse: ${path.relative(site, file)}: ${id} ${score(id)} (${failing(id).join(', ')})`);
  }
}

server.close();
console.log(`${pages.length} pages checked, ${problems.length} problem(s)`);
process.exit(problems.length ? 1 : 0);
