#!/usr/bin/env node
// Traces the region map of the main window (400 x 432 px) from the Natural
// Earth outlines of the npm package world-atlas (public domain), and writes:
//   assets/svg/map.svg       the picture: France in its three climatic
//                            regions, the neighbours, and the insets of
//                            Guadeloupe and Martinique;
//   assets/map/regions.json  the outline of each region in the same pixel
//                            coordinates, so that the hot spots follow them.
// Both results are committed; the build never runs this script.
//
//   cd tools/map && npm install && node make-map.js
'use strict';

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');
const clip = require('polygon-clipping');
const world = require('world-atlas/countries-10m.json');

const root = path.resolve(__dirname, '..', '..');
const W = 400;
const H = 432;

// Where France goes in the picture. The hot spots of the window cover
// x 8..401 and y 0..433 of the picture; Brittany's tip touches the left of
// that area, Dunkirk its top, the Pyrenees and Corsica its bottom.
const frame = { left: 8, top: 3, right: 397, bottom: 429 };

// Insets, as the window places their hot spots (pixels in the picture).
const insets = [
    { region: 3, name: 'Guadeloupe', box: [8, 168, 41, 49], bbox: [-61.85, 15.82, -61.0, 16.53] },
    { region: 4, name: 'Martinique', box: [8, 224, 41, 41], bbox: [-61.25, 14.38, -60.8, 14.9] },
];

// The three climatic regions of the mainland. The line between the north
// and the centre follows the Loire down to the Alps; the south is the
// Mediterranean south-east, from the eastern Pyrenees up the Rhône to the
// southern Alps, with Corsica. Points are longitude, latitude.
const northBorder = [
    [-8, 47.1], [-2.6, 47.15], [-1.6, 47.3], [-0.4, 47.35], [0.8, 47.45],
    [1.9, 47.4], [2.7, 47.1], [3.4, 46.75], [4.2, 46.45], [5.0, 46.2],
    [5.7, 45.75], [6.3, 45.5], [7.4, 45.45], [14, 45.45],
];
const southBorder = [
    [1.75, 38], [1.75, 42.45], [2.05, 42.9], [2.45, 43.3], [3.05, 43.75],
    [3.6, 44.2], [4.1, 44.6], [4.55, 44.9], [5.2, 45.0], [6.0, 45.05],
    [6.8, 45.1], [7.4, 45.1], [14, 45.1],
];

const regionStyle = [
    { name: '1 Nord de la France', fill: '#7FBF7A', label: [2.3, 48.45] },
    { name: '2 Centre de la France', fill: '#F2C55C', label: [0.55, 45.2] },
    { name: '3 Sud de la France', fill: '#EE8A55', label: [5.35, 43.85] },
    { name: '4 Guadeloupe', fill: '#B79AE0' },
    { name: '5 Martinique', fill: '#E58AB0' },
];

// ---------------------------------------------------------------------------
// Lambert conformal conic, the projection of French maps (standard parallels
// 44 and 49 N, centred on 3 E, 46.5 N); unit-free, scaled later.
const rad = Math.PI / 180;
const phi1 = 44 * rad, phi2 = 49 * rad, phi0 = 46.5 * rad, lam0 = 3 * rad;
const t = (phi) => Math.tan(Math.PI / 4 + phi / 2);
const n = Math.log(Math.cos(phi1) / Math.cos(phi2)) / Math.log(t(phi2) / t(phi1));
const F = Math.cos(phi1) * Math.pow(t(phi1), n) / n;
const rho0 = F / Math.pow(t(phi0), n);
function lambert([lon, lat]) {
    const rho = F / Math.pow(t(lat * rad), n);
    const th = n * (lon * rad - lam0);
    return [rho * Math.sin(th), -(rho0 - rho * Math.cos(th))];
}

function polygonsOf(feature) {
    const g = feature.geometry;
    return g.type === 'Polygon' ? [g.coordinates] : g.coordinates;
}
function bboxOf(rings) {
    const b = [Infinity, Infinity, -Infinity, -Infinity];
    for (const ring of rings) for (const [x, y] of ring) {
        b[0] = Math.min(b[0], x); b[1] = Math.min(b[1], y);
        b[2] = Math.max(b[2], x); b[3] = Math.max(b[3], y);
    }
    return b;
}
function inside(b, box) {
    return b[0] >= box[0] && b[1] >= box[1] && b[2] <= box[2] && b[3] <= box[3];
}

const countries = topojson.feature(world, world.objects.countries).features;
const france = countries.find((f) => f.properties.name === 'France');
const metropole = polygonsOf(france).filter((p) => inside(bboxOf([p[0]]), [-6, 41, 10, 52]));

// Scale: the mainland spans the frame's width and, with Corsica, its height.
// Corsica keeps its latitude but is drawn nearer the coast, as French maps
// often do, so that the mainland can be drawn larger.
const isCorsica = (p) => bboxOf([p[0]])[0] > 8.4 && bboxOf([p[0]])[3] < 43.2;
const projected = metropole.map((p) => p.map((ring) => ring.map(lambert)));
const mb = bboxOf(projected.filter((p, i) => !isCorsica(metropole[i])).map((p) => p[0]));
const pb = bboxOf(projected.map((p) => p[0]));
const scale = Math.min((frame.right - frame.left) / (mb[2] - mb[0]),
                       (frame.bottom - frame.top) / (pb[3] - pb[1]));
const offX = frame.left + ((frame.right - frame.left) - (mb[2] - mb[0]) * scale) / 2 - mb[0] * scale;
const offY = frame.top + ((frame.bottom - frame.top) - (pb[3] - pb[1]) * scale) / 2 - pb[1] * scale;
const cb = bboxOf(projected.filter((p, i) => isCorsica(metropole[i])).map((p) => p[0]));
const corsicaShift = frame.right - (cb[2] * scale + offX);
function toMap(ll, moveCorsica = true) {
    const [x, y] = lambert(ll);
    const corsican = moveCorsica && ll[0] > 8.4 && ll[1] < 43.2;
    return [x * scale + offX + (corsican ? corsicaShift : 0), y * scale + offY];
}

// ---------------------------------------------------------------------------
// Douglas-Peucker on pixel coordinates: the picture needs no detail finer
// than about a third of a pixel.
function simplifyRing(ring, tol) {
    if (ring.length < 5) return ring;
    const keep = new Uint8Array(ring.length);
    keep[0] = keep[ring.length - 1] = 1;
    const stack = [[0, ring.length - 1]];
    while (stack.length) {
        const [a, b] = stack.pop();
        let best = -1, bestD = tol;
        const [ax, ay] = ring[a], [bx, by] = ring[b];
        const dx = bx - ax, dy = by - ay, len = Math.hypot(dx, dy);
        for (let i = a + 1; i < b; ++i) {
            const [px, py] = ring[i];
            const d = len === 0 ? Math.hypot(px - ax, py - ay)
                                : Math.abs(dy * px - dx * py + bx * ay - by * ax) / len;
            if (d > bestD) { bestD = d; best = i; }
        }
        if (best >= 0) { keep[best] = 1; stack.push([a, best], [best, b]); }
    }
    return ring.filter((_, i) => keep[i]);
}
function ringArea(ring) {
    let s = 0;
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++)
        s += (ring[j][0] + ring[i][0]) * (ring[j][1] - ring[i][1]);
    return Math.abs(s / 2);
}
const round1 = (v) => Math.round(v * 10) / 10;

// Projects, simplifies and drops specks smaller than minArea square pixels.
function toPixels(multi, project, tol, minArea) {
    const out = [];
    for (const poly of multi) {
        const rings = [];
        for (const ring of poly) {
            const r = simplifyRing(ring.map(project), tol).map(([x, y]) => [round1(x), round1(y)]);
            if (r.length >= 4 && ringArea(r) >= minArea) rings.push(r);
            else if (rings.length === 0) break;          // outer ring gone: drop the polygon
        }
        if (rings.length) out.push(rings);
    }
    return out;
}

// ---------------------------------------------------------------------------
// The regions, cut in longitude/latitude.
const north = [[...northBorder, [14, 60], [-8, 60], northBorder[0]]];
const south = [[...southBorder, [14, 38], southBorder[0]]];
const nordLL = clip.intersection(metropole, north);
const sudLL = clip.difference(clip.intersection(metropole, south), north);
const centreLL = clip.difference(metropole, north, south);

const regions = [nordLL, centreLL, sudLL].map((m) => toPixels(m, (ll) => toMap(ll), 0.3, 1.5));

// Neighbours, faint, cut to the picture.
const neighbourNames = ['Belgium', 'Luxembourg', 'Germany', 'Switzerland', 'Italy', 'Spain',
                        'Andorra', 'United Kingdom', 'Netherlands', 'Austria', 'Liechtenstein'];
const view = [[[-2, -2], [W + 2, -2], [W + 2, H + 2], [-2, H + 2], [-2, -2]]];
const neighbours = [];
for (const f of countries.filter((c) => neighbourNames.includes(c.properties.name))) {
    const near = polygonsOf(f).filter((p) => {
        const b = bboxOf([p[0]]);
        return b[2] > -12 && b[0] < 16 && b[3] > 38 && b[1] < 54;
    });
    const px = near.map((p) => p.map((ring) => ring.map((ll) => toMap(ll, false))));
    const cut = clip.intersection(px, view);
    neighbours.push(...toPixels(cut, (p) => p, 0.4, 2));
}

// Insets: each island group fitted in its box, under a band for its number.
const insetShapes = insets.map((inset) => {
    const [x, y, w, h] = inset.box;
    const polys = polygonsOf(france).filter((p) => inside(bboxOf([p[0]]), inset.bbox));
    const [lo0, la0, lo1, la1] = inset.bbox;
    const k = Math.cos(((la0 + la1) / 2) * rad);
    const top = y + 14;                 // room for the number
    const s = Math.min((w - 6) / ((lo1 - lo0) * k), (y + h - 3 - top) / (la1 - la0));
    const ox = x + (w - (lo1 - lo0) * k * s) / 2;
    const oy = top + ((y + h - 3 - top) - (la1 - la0) * s) / 2;
    const project = ([lon, lat]) => [ox + (lon - lo0) * k * s, oy + (la1 - lat) * s];
    return { ...inset, shapes: toPixels(polys, project, 0.25, 0.8) };
});

// ---------------------------------------------------------------------------
// SVG output.
const d = (multi) => multi.map((poly) => poly.map((ring) =>
    'M' + ring.slice(0, -1).map(([x, y]) => `${x} ${y}`).join('L') + 'Z').join('')).join('');

function badge(cx, cy, r, text, fill) {
    return `<g><circle cx="${cx}" cy="${cy}" r="${r}" fill="#FFFFF0" stroke="#1B3A57" stroke-width="2"/>` +
        `<text x="${cx}" y="${round1(cy + r * 0.5)}" text-anchor="middle" font-family="Liberation Sans"` +
        ` font-weight="bold" font-size="${round1(r * 1.45)}" fill="${fill}">${text}</text></g>`;
}

let svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">\n`;
svg += `<!-- Traced by tools/map/make-map.js from Natural Earth (public domain). -->\n`;
svg += `<path fill="#FFFFFF" fill-opacity="0.16" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="0.8" d="${d(neighbours)}"/>\n`;
regions.forEach((m, i) => {
    svg += `<path id="region${i + 1}" fill="${regionStyle[i].fill}" stroke="#FFFFF0" stroke-width="1.2" stroke-linejoin="round" d="${d(m)}"/>\n`;
});
svg += `<path fill="none" stroke="#1B3A57" stroke-width="1.4" stroke-linejoin="round" d="${d(regions.flat().length ? [].concat(...regions) : [])}"/>\n`;
regions.forEach((m, i) => {
    const [x, y] = toMap(regionStyle[i].label);
    svg += badge(round1(x), round1(y), 13, String(i + 1), '#1B3A57') + '\n';
});
for (const inset of insetShapes) {
    const [x, y, w, h] = inset.box;
    const style = regionStyle[inset.region];
    svg += `<rect x="${x + 0.5}" y="${y + 0.5}" width="${w - 1}" height="${h - 1}" rx="3" fill="#FFFFF0" fill-opacity="0.22" stroke="#FFFFF0" stroke-width="1"/>\n`;
    svg += `<path id="region${inset.region + 1}" fill="${style.fill}" stroke="#1B3A57" stroke-width="0.9" stroke-linejoin="round" d="${d(inset.shapes)}"/>\n`;
    svg += badge(x + 8.5, y + 8.5, 6.5, String(inset.region + 1), '#1B3A57') + '\n';
}
svg += '</svg>\n';

// ---------------------------------------------------------------------------
// Outlines for the hot spots: outer rings only, since the holes of a region
// (none today) would not change which region a click chooses.
const json = {
    source: 'Natural Earth 1:10m via world-atlas 2.0.2, Lambert conformal conic',
    width: W,
    height: H,
    regions: [
        ...regions.map((m, i) => ({ index: i, name: regionStyle[i].name, polygons: m.map((p) => p[0]) })),
        ...insetShapes.map((inset) => {
            const [x, y, w, h] = inset.box;
            return { index: inset.region, name: regionStyle[inset.region].name,
                     polygons: [[[x, y], [x + w, y], [x + w, y + h], [x, y + h], [x, y]]] };
        }),
    ],
};

fs.mkdirSync(path.join(root, 'assets', 'svg'), { recursive: true });
fs.mkdirSync(path.join(root, 'assets', 'map'), { recursive: true });
fs.writeFileSync(path.join(root, 'assets', 'svg', 'map.svg'), svg);
fs.writeFileSync(path.join(root, 'assets', 'map', 'regions.json'),
    JSON.stringify(json, (k, v) => v, 0).replace(/\],\{/g, '],\n{') + '\n');

const b = regions.map((m) => bboxOf(m.map((p) => p[0])).map(Math.round));
console.log('regions bbox (x0 y0 x1 y1):', JSON.stringify(b));
console.log('points:', regions.map((m) => m.reduce((s, p) => s + p[0].length, 0)).join(' '));
