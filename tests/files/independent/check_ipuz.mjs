// Reads two .ipuz files we wrote with an independent parser
// (@xwordly/xword-parser): the first from tests/files/data/marked.qzl with
// its circles, shading and rebus; the second from linked.qzl, whose linked
// clues and labels must not stop a reader that knows neither.
// Exit 77 (skipped) when the parser is not installed.
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

let parser;
try {
    const root = path.join(process.env.NODE_PATH || '', '@xwordly/xword-parser/dist/index.mjs');
    parser = await import(pathToFileURL(root).href);
} catch (e) {
    console.log('@xwordly/xword-parser is not installed: skipped (make test-parser)');
    process.exit(77);
}
const fail = (what) => { console.error('FAIL: ' + what); process.exit(1); };

const marked = parser.parse(fs.readFileSync(process.argv[2], 'utf8'), { filename: 'marked.ipuz' });
const cells = marked.grid.cells;
const rows = cells.map((r) => r.map((c) => (c.isBlack ? '.' : c.solution)).join('|'));
if (rows[0] !== 'C|A|T|.|.' || rows[4] !== '.|.|S|K|Y') fail('grid ' + JSON.stringify(rows));
if (cells[2][2].solution !== 'ARK') fail('rebus ' + JSON.stringify(cells[2][2]));
const circled = [];
cells.forEach((r, y) => r.forEach((c, x) => { if (c.isCircled) circled.push([x, y]); }));
if (JSON.stringify(circled) !== '[[0,0],[4,4]]') fail('circles ' + JSON.stringify(circled));
// Shading has no field of its own there: the cell's style says it.
const raw = parser.parseIpuz(fs.readFileSync(process.argv[2], 'utf8'));
if (!raw.puzzle[2][1].style || raw.puzzle[2][1].style.highlight !== true) fail('shade ' + JSON.stringify(raw.puzzle[2][1]));
if (marked.title !== 'Marked' || marked.author !== 'Someone') fail('title ' + marked.title);

const linked = parser.parse(fs.readFileSync(process.argv[3], 'utf8'), { filename: 'linked.ipuz' });
const across = linked.clues.across.map((c) => c.number + ' ' + c.text);
if (JSON.stringify(across) !== '["1 Feline, then up","3 Plank"]') fail('linked clues ' + JSON.stringify(across));
console.log('independent parser agrees');
