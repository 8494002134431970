// Reads a .puz we wrote with an independent parser (puzjs) and checks the
// grid, the rebus cell and the circles of tests/files/data/marked.qzl.
// Exit 77 (skipped) when the parser is not installed.
let Puz;
try {
    Puz = require('puzjs');
} catch (e) {
    console.log('puzjs is not installed: skipped (make test-parser)');
    process.exit(77);
}
const fs = require('fs');
const p = Puz.decode(fs.readFileSync(process.argv[2]));
const fail = (what) => { console.error('FAIL: ' + what); process.exit(1); };
const rows = p.grid.map((r) => r.map((c) => (typeof c === 'string' ? c : c.solution)).join('|'));
if (rows[0] !== 'C|A|T|.|.' || rows[4] !== '.|.|S|K|Y') fail('grid ' + JSON.stringify(rows));
if (p.grid[2][2].solution !== 'ARK') fail('rebus ' + JSON.stringify(p.grid[2][2]));
const circles = p.circles.slice().sort((a, b) => a - b);
if (JSON.stringify(circles) !== '[0,24]') fail('circles ' + JSON.stringify(circles));
if (p.meta.title !== 'Marked' || p.meta.author !== 'Someone') fail('meta ' + JSON.stringify(p.meta));
console.log('independent parser agrees');
