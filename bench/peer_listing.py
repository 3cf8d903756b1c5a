#!/usr/bin/python3
"""The benchmark's peer: the demo's employee listing (Informes/Empleados.LST)
written by hand with ReportLab's canvas, as a programmer who knows the data
would write it: one query for the employees of the company, strings placed one
by one, the same page (header, zebra table, footer with "Página N de M", totals
at the end), fonts embedded as subsets, selectable text.

    peer_listing.py DATABASE OUTPUT.pdf [COMPANY]

Prints the number of rows and pages. Needs Debian's python3-reportlab; ReportLab
embeds TrueType outlines only, so the text is set in DejaVu Sans Condensed (the
program's own "Arial" resolves to an OpenType face that ReportLab cannot embed).
"""

import colorsys
import datetime
import sqlite3
import sys

from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
PT = 72.0 / 254.0  # tenths of a millimetre to points
PAGE_W, PAGE_H = 2100, 2970
TABLE_LEFT, TABLE_TOP, TABLE_W, TABLE_BOTTOM = 100, 320, 1900, 2780
HEADER_H, ROW_H, PADDING = 60, 45, 10
END_H = 85
# (header, width, right-aligned)
COLUMNS = [("Número", 170, True), ("Nombre completo", 640, False), ("RFC", 300, False),
           ("Alta", 220, False), ("Centro de costos", 350, False), ("Cuota diaria", 220, True)]

NAVY = (0x1F / 255, 0x38 / 255, 0x64 / 255)
ZEBRA = (0xEE / 255, 0xF2 / 255, 0xF8 / 255)
RULE = (0x8E / 255, 0xA0 / 255, 0xC0 / 255)
GREY = (0x55 / 255, 0x55 / 255, 0x55 / 255)


def lighter(rgb, factor=1.3):
    h, s, v = colorsys.rgb_to_hsv(*rgb)
    v *= factor
    if v > 1.0:
        s = max(0.0, s - (v - 1.0))
        v = 1.0
    return colorsys.hsv_to_rgb(h, s, v)


ROW_RULE = lighter(RULE)


def oem_table():
    """The payroll tables keep names in the OEM code page read as Windows-1252:
    undo that reading and decode the bytes as CP850."""
    table = {}
    for byte in range(256):
        try:
            misread = bytes([byte]).decode("cp1252")
        except UnicodeDecodeError:
            misread = chr(byte)
        table[ord(misread)] = bytes([byte]).decode("cp850")
    return table


OEM = oem_table()


def tsql_collation(a, b):
    a, b = a.rstrip().lower(), b.rstrip().lower()
    return (a > b) - (a < b)


def money(value, prefix=""):
    return prefix + "{:,.2f}".format(value)


def date_text(stored):
    return "%s/%s/%s" % (stored[6:8], stored[4:6], stored[0:4]) if stored else ""


class Listing:
    """Strings go into one text object per page, fonts and colours are set only
    when they change: the canvas's own per-string calls cost more than the text."""

    def __init__(self, path, company_row, page_count):
        self.c = canvas.Canvas(path, pagesize=(PAGE_W * PT, PAGE_H * PT), pageCompression=1)
        self.c.setTitle("Listado de empleados")
        self.company = company_row
        self.pages = page_count
        self.page = 0
        self.metrics = {}
        self.t = None
        self.font = None
        self.color = None

    def text(self, x, top, w, h, s, font, size, right=False, color=(0, 0, 0), fits=False):
        metrics = self.metrics.get((font, size))
        if metrics is None:
            ascent, descent = pdfmetrics.getAscentDescent(font, size)
            metrics = self.metrics[(font, size)] = (ascent, descent, pdfmetrics.getFont(font))
        ascent, descent, face = metrics
        width = 0.0
        if right or not fits:
            width = face.stringWidth(s, size)
            if width > w * PT:
                while s and face.stringWidth(s + "…", size) > w * PT:
                    s = s[:-1]
                s += "…"
                width = face.stringWidth(s, size)
        baseline = PAGE_H * PT - (top * PT + (h * PT - (ascent - descent)) / 2 + ascent)
        if (font, size) != self.font:
            self.t.setFont(font, size)
            self.font = (font, size)
        if color != self.color:
            self.t.setFillColorRGB(*color)
            self.color = color
        # textLine, unlike textOut, does not measure the string again to advance.
        self.t.setTextOrigin((x + w) * PT - width if right else x * PT, baseline)
        self.t.textLine(s)

    def line(self, x1, x2, y, color, width):
        self.c.setStrokeColorRGB(*color)
        self.c.setLineWidth(width * PT)
        self.c.line(x1 * PT, (PAGE_H - y) * PT, x2 * PT, (PAGE_H - y) * PT)

    def band(self, top, h, color):
        self.c.setFillColorRGB(*color)
        self.c.rect(TABLE_LEFT * PT, (PAGE_H - top - h) * PT, TABLE_W * PT, h * PT, stroke=0, fill=1)

    def open_page(self):
        self.page += 1
        self.t = self.c.beginText()
        self.font = self.color = None
        name, rfc, patronal, street, district, town = self.company
        self.text(100, 80, 1400, 80, name, "Sans-Bold", 15, color=NAVY)
        self.text(100, 160, 1400, 50, "RFC: %s   Registro patronal: %s" % (rfc, patronal), "Sans", 8.5)
        self.text(100, 210, 1400, 50, "%s, %s, %s" % (street, district, town), "Sans", 8.5)
        self.text(1500, 80, 500, 80, "Listado de empleados", "Sans-Bold", 12, True, NAVY)
        self.text(1500, 160, 500, 50, "Fecha: " + datetime.date.today().strftime("%d/%m/%Y"),
                  "Sans", 8.5, True)
        self.line(100, 2000, 280, NAVY, 4)
        self.band(TABLE_TOP, HEADER_H, NAVY)
        x = TABLE_LEFT
        for header, width, right in COLUMNS:
            self.text(x + PADDING, TABLE_TOP, width - 2 * PADDING, HEADER_H, header, "Sans-Bold",
                      8.5, right, (1, 1, 1))
            x += width
        self.line(TABLE_LEFT, TABLE_LEFT + TABLE_W, TABLE_TOP + HEADER_H, RULE, 2)
        return TABLE_TOP + HEADER_H

    def close_page(self):
        self.line(100, 2000, 2810, RULE, 2)
        self.text(100, 2820, 1200, 50, "Tabulario · " + self.company[0], "Sans", 7.5, color=GREY)
        self.text(1300, 2820, 700, 50, "Página %d de %d" % (self.page, self.pages), "Sans", 8, True)
        self.c.drawText(self.t)
        self.c.showPage()

    def row(self, top, index, cells):
        if index % 2 == 1:
            self.band(top, ROW_H, ZEBRA)
        x = TABLE_LEFT
        # Numbers and dates always fit their columns; names and centres are measured.
        for (header, width, right), value, fits in zip(COLUMNS, cells, FITS):
            self.text(x + PADDING, top, width - 2 * PADDING, ROW_H, value, "Sans", 8.5, right,
                      fits=fits)
            x += width
        self.line(TABLE_LEFT, TABLE_LEFT + TABLE_W, top + ROW_H, ROW_RULE, 2)

    def end(self, top, count, total):
        self.line(100, 2000, top + 15, NAVY, 3)
        self.text(100, top + 30, 900, 55, "Total de empleados: %d" % count, "Sans-Bold", 9)
        self.text(1000, top + 30, 1000, 55, "Suma de cuotas diarias: " + money(total, "$"),
                  "Sans-Bold", 9, True)


FITS = [True, False, True, True, False, True]


def main():
    database, output = sys.argv[1], sys.argv[2]
    company = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    pdfmetrics.registerFont(TTFont("Sans", FONT_DIR + "DejaVuSansCondensed.ttf"))
    pdfmetrics.registerFont(TTFont("Sans-Bold", FONT_DIR + "DejaVuSansCondensed-Bold.ttf"))

    db = sqlite3.connect("file:%s?mode=ro" % database, uri=True)
    db.create_collation("TSQL", tsql_collation)
    company_row = db.execute(
        "select nombre_empresa, rfc_empresa, registro_patronal, direccion_empresa, "
        "colonia_empresa, poblacion_empresa from empresas where empresa=?", (company,)).fetchone()
    payrolls = [t for (t,) in db.execute(
        "select tiponom from nominas where empresa=? and tiponom>0", (company,))]
    centres = {c.rstrip().lower(): n for c, n in db.execute(
        "select centro, nomdepto from centros where empresa=?", (company,))}
    rows = db.execute(
        "select a.codigo, a.centro, b.nombre, b.ap_paterno, b.ap_materno, b.rfcalfa, b.rfcnum, "
        "b.rfchomo, b.fchalta, b.sueldo, p.idpersonales, p.nombres, p.ap_paterno, p.ap_materno, "
        "p.rfc from rhcatalogo m "
        "join llaves a on m.codigo=a.codigo and m.empresa=a.empresa "
        "left join empleados b on a.codigo=b.codigo and a.empresa=b.empresa "
        "left join rhpersonal p on m.idcatalogo=p.idcatalogo "
        "where m.empresa=? and a.tiponom in (%s)" % ",".join("?" * len(payrolls)),
        [company] + payrolls).fetchall()

    per_page = (TABLE_BOTTOM - TABLE_TOP - HEADER_H) // ROW_H
    pages = max(1, -(-len(rows) // per_page))
    on_last = len(rows) - (pages - 1) * per_page
    if rows and TABLE_TOP + HEADER_H + on_last * ROW_H + END_H > TABLE_BOTTOM:
        pages += 1
    listing = Listing(output, company_row, pages)
    top = listing.open_page()
    total = 0.0
    for index, (codigo, centro, nombre, paterno, materno, rfcalfa, rfcnum, rfchomo, alta, sueldo,
                idpersonales, nombres2, paterno2, materno2, rfc2) in enumerate(rows):
        if top + ROW_H > TABLE_BOTTOM:
            listing.close_page()
            top = listing.open_page()
        if idpersonales:
            name = "%s %s %s" % ((nombres2 or "").strip(), (paterno2 or "").strip(),
                                 (materno2 or "").strip())
            rfc = rfc2 or ""
        else:
            name = ("%s %s %s" % ((nombre or "").rstrip(), (paterno or "").rstrip(),
                                  (materno or "").rstrip())).translate(OEM)
            rfc = "%s%-6s%s" % (rfcalfa or "", "" if rfcnum is None else rfcnum, rfchomo or "")
        centre = centres.get((centro or "").rstrip().lower(), "")
        total += sueldo or 0.0
        listing.row(top, index, [str(codigo), name, rfc, date_text(alta), centre,
                                 "" if sueldo is None else money(sueldo)])
        top += ROW_H
    if top + END_H > TABLE_BOTTOM and rows:
        listing.close_page()
        top = listing.open_page()
    listing.end(top, len(rows), total)
    listing.close_page()
    listing.c.save()
    print("%d rows %d pages" % (len(rows), listing.page))


if __name__ == "__main__":
    main()
