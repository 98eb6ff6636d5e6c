/*
 * Draws report pages through QPainter in layout units of 96 to the inch, so that screen, image and
 * recorded output share one path. RenderPage shifts to the margin corner and hands each object to
 * RenderObject, which draws a memo or a picture and then its frame. A memo becomes a QTextDocument
 * whose font is shrunk until the text fits; a picture is placed by its stretch, aspect and centre
 * settings and clipped to its rectangle. The painter comes from the caller with its scale already
 * set, and each routine that changes its state restores it.
 */
#include "reportlib/ui/pagerenderer.h"

#include "reportlib/engine/reportmodel.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace Report::Ui {

using namespace Report::Engine;

namespace {

// The Windows faces reports name, and the IPA faces that stand in for them.
struct TRendererFaceMap {
    // Compared exactly with the report's font name, as UTF-8 bytes.
    const char* Windows;
    const char* Ipa;
};
// Full-width and ASCII spellings are separate entries because the comparison does no folding of
// width or case.
constexpr TRendererFaceMap RendererFaces[] = {
    {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS Gothic", "IPAGothic"},     {"MS PGothic", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},     {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"MS Mincho", "IPAMincho"},     {"MS PMincho", "IPAPMincho"},
};

// Placeholders at font size 0 get the platform's default height.
constexpr int RendererDefaultFontPixels = 12;

// Converts at 96 pixels per 72 points: 9 points give 12 pixels, 10 give 13. The lower bound of 1
// is there because Qt accepts only pixel sizes above zero.
int RendererPixelSize(int points) {
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

// One run of a memo's text with its style.
struct TRendererRun {
    QString Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Vertical = 0; // -1 sub, 1 sup
    bool Break = false;
};

// The tags a memo with HTML tags knows, and the escapes &lt; &gt; &amp; of
// a text shown as it is; every other '<' and '&' is text.
std::vector<TRendererRun> RendererRuns(const QString& text, bool tags, const TReportFont& font) {
    std::vector<TRendererRun> runs;
    // Counters rather than flags, so that tags nest: in "<b><b>x</b>y</b>" the y is still bold.
    // The memo's own font counts as one open tag, so a "</b>" in the text can switch off bold that
    // came from the font.
    int bold = font.Bold ? 1 : 0, italic = font.Italic ? 1 : 0, underline = font.Underline ? 1 : 0;
    int sub = 0, sup = 0;
    QString current;
    // Closes the run collected so far with the style in force now, so it has to be called before a
    // counter changes. Empty text makes no run.
    auto flush = [&] {
        if (!current.isEmpty()) {
            TRendererRun r;
            r.Text = current;
            r.Bold = bold > 0;
            r.Italic = italic > 0;
            r.Underline = underline > 0;
            // Superscript wins if both kinds are open.
            r.Vertical = sup > 0 ? 1 : (sub > 0 ? -1 : 0);
            runs.push_back(r);
            current.clear();
        }
    };
    // The pending text goes out first, to keep runs and breaks in reading order.
    auto lineBreak = [&] {
        flush();
        TRendererRun r;
        r.Break = true;
        runs.push_back(r);
    };
    struct TTag {
        const char* Text;
        int* Counter;
        int Step;
    };
    // An entry with a null counter stands for a line break; the others add their step to the
    // counter.
    const TTag known[] = {{"<b>", &bold, 1},     {"</b>", &bold, -1},    {"<i>", &italic, 1},
                          {"</i>", &italic, -1}, {"<u>", &underline, 1}, {"</u>", &underline, -1},
                          {"<sub>", &sub, 1},    {"</sub>", &sub, -1},   {"<sup>", &sup, 1},
                          {"</sup>", &sup, -1},  {"<br>", nullptr, 0},   {"<br/>", nullptr, 0},
                          {"<br />", nullptr, 0}};
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            // A carriage return with a line feed is one break; each of the two alone is also a
            // break.
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            lineBreak();
            continue;
        }
        if (c == u'\n') {
            lineBreak();
            continue;
        }
        if (tags && c == u'&') {
            // The escapes of a text shown as it is (a user's value).
            bool escaped = false;
            for (const auto& [escape, character] :
                 {std::pair{QLatin1StringView("&lt;"), u'<'},
                  std::pair{QLatin1StringView("&gt;"), u'>'},
                  std::pair{QLatin1StringView("&amp;"), u'&'}}) {
                // The decoded character goes straight into the text and is not looked at again, so
                // "&lt;b&gt;" shows <b> and "&amp;lt;" shows &lt; instead of being decoded twice.
                if (text.mid(i, escape.size()) == escape) {
                    current += QChar(character);
                    // One less than the length, as the loop's own increment adds the last step.
                    i += static_cast<int>(escape.size()) - 1;
                    escaped = true;
                    break;
                }
            }
            if (escaped) {
                continue;
            }
        }
        if (tags && c == u'<') {
            bool matched = false;
            for (const TTag& t : known) {
                const QLatin1StringView tag(t.Text);
                // Tags match in either case, unlike the escapes above.
                if (text.mid(i, tag.size()).compare(tag, Qt::CaseInsensitive) == 0) {
                    // Text before the tag keeps the old style, so it is flushed before the counter
                    // below moves. That counter is held at zero, so a stray closing tag does not
                    // cancel a later opening one.
                    flush();
                    if (t.Counter) {
                        *t.Counter = std::max(0, *t.Counter + t.Step);
                    } else {
                        lineBreak();
                    }
                    i += static_cast<int>(tag.size()) - 1;
                    matched = true;
                    break;
                }
            }
            if (matched) {
                continue;
            }
        }
        // Whatever matched no tag or escape ends up here as plain text, a lone '<' or '&'
        // included.
        current += c;
    }
    flush();
    return runs;
}

// The memo's text laid out for the inner width in its fonts scaled by scale
// (pixel sizes, at least 1).
std::unique_ptr<QTextDocument> MemoDocument(const TReportObject& memo, double innerWidth,
                                            double scale) {
    auto doc = std::make_unique<QTextDocument>();
    // The callers subtract and add the memo's gaps themselves; Qt's default document margin would
    // come on top of them.
    doc->setDocumentMargin(0);
    QFont base = ReportFont(memo.Font);
    // Rounded to whole pixels, so neighbouring scales can give the same size: from 12 pixels, 0.95
    // and 0.9025 both give 11.
    base.setPixelSize(std::max(1, static_cast<int>(std::lround(base.pixelSize() * scale))));
    doc->setDefaultFont(base);
    QTextOption option;
    switch (memo.HAlign) {
    case THorizontalAlign::Right:
        option.setAlignment(Qt::AlignRight);
        break;
    case THorizontalAlign::Center:
        option.setAlignment(Qt::AlignHCenter);
        break;
    case THorizontalAlign::Justify:
        option.setAlignment(Qt::AlignJustify);
        break;
    default:
        option.setAlignment(Qt::AlignLeft);
        break;
    }
    // Lines break between words (and between ideographs), never inside a
    // word: a word too wide for the memo makes its text smaller instead.
    option.setWrapMode(memo.WordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    doc->setDefaultTextOption(option);
    doc->setTextWidth(innerWidth); // also without wrapping, for the alignment

    QTextCursor cursor(doc.get());
    QTextBlockFormat block;
    block.setAlignment(option.alignment());
    // A new document already holds one block, which needs the alignment set here; insertBlock
    // gives it to the later ones.
    cursor.setBlockFormat(block);
    for (const TRendererRun& run :
         RendererRuns(QString::fromStdString(memo.Text), memo.AllowHTMLTags, memo.Font)) {
        if (run.Break) {
            // Each break starts a new block, so two in a row leave an empty line.
            cursor.insertBlock(block);
            continue;
        }
        QTextCharFormat format;
        // Copied from the scaled base, so all runs shrink together; the style comes from the run,
        // which already includes the memo font's own bold, italic and underline.
        QFont f = base;
        f.setBold(run.Bold);
        f.setItalic(run.Italic);
        f.setUnderline(run.Underline);
        format.setFont(f);
        format.setForeground(ReportColor(memo.Font.Color));
        if (run.Vertical != 0) {
            format.setVerticalAlignment(run.Vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                         : QTextCharFormat::AlignSubScript);
        }
        cursor.insertText(run.Text, format);
    }
    return doc;
}

} // namespace

// Finds the font scale by trial layout: starting at 1, it lays out the text anew and shrinks by 5
// percent until height and width both fit. Small pixel sizes round, so the result is no closed
// formula. RenderMemo must lay out with the same inner width, or the scale found here does not
// apply.
double MemoFitScale(const TReportObject& memo, const QRectF& rect) {
    const double innerWidth = std::max(0.0, rect.width() - 2 * MemoGapX);
    const double innerHeight = rect.height() - 2 * MemoGapY;
    double scale = 1.0;
    // With no text or no room inside the gaps there is nothing to fit, and the loop would only run
    // down to its limit.
    if (memo.Text.empty() || innerWidth <= 0.0 || innerHeight <= 0.0) {
        return scale;
    }
    // The text shrinks until all of it stands inside the memo: a caption
    // wrapped onto a second line its frame cannot show, or a word wider than
    // the frame, is never cut.
    constexpr double kSmallest = 0.3;
    // At most 24 layouts are tried; after the last the scale is about 0.29, which is returned
    // without another test.
    while (scale > kSmallest) {
        const std::unique_ptr<QTextDocument> doc = MemoDocument(memo, innerWidth, scale);
        const double height = doc->documentLayout()->documentSize().height();
        // The half unit of tolerance keeps rounding in the layout from shrinking text that fits
        // exactly. idealWidth shows the width the text really needs, which exceeds the inner width
        // when a single word is too long to wrap.
        if (height <= innerHeight + 0.5 && doc->idealWidth() <= innerWidth + 0.5) {
            break;
        }
        scale *= 0.95;
    }
    return scale;
}

namespace {

// Lays the memo out at its fitting scale, then shifts it for the vertical alignment. The document
// is built once more after the trial layouts, as MemoFitScale returns only the number.
void RenderMemo(QPainter& painter, const TReportObject& memo, const QRectF& rect) {
    const double innerWidth = std::max(0.0, rect.width() - 2 * MemoGapX);
    const std::unique_ptr<QTextDocument> owned =
        MemoDocument(memo, innerWidth, MemoFitScale(memo, rect));
    QTextDocument& doc = *owned;

    const double textHeight = doc.documentLayout()->documentSize().height();
    double y = rect.top() + MemoGapY;
    const double innerHeight = rect.height() - 2 * MemoGapY;
    // Bottom takes all the spare height, centre half of it: 30 units inside with 10 of text start
    // 20 or 10 lower. If the text is taller than the room the shift is negative, and the text runs
    // over the top edge as well.
    if (memo.VAlign == TVerticalAlign::Bottom) {
        y += innerHeight - textHeight;
    } else if (memo.VAlign == TVerticalAlign::Center) {
        y += (innerHeight - textHeight) / 2;
    }
    painter.save();
    // Intersecting keeps a clip set by the caller in force; text reaching past the memo is cut at
    // its rectangle.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.translate(rect.left() + MemoGapX, y);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, ReportColor(memo.Font.Color));
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

// Where a graphic of the source size lands in the object's rectangle.
QRectF RendererPlacement(const TReportObject& picture, const QRectF& rect, QSizeF source) {
    // An empty result tells the caller to draw nothing; it also keeps a zero source size out of
    // the divisions that compute the scale.
    if (source.width() <= 0 || source.height() <= 0) {
        return {};
    }
    QSizeF size = source;
    // Without stretching, the graphic keeps its own size and the caller's clip cuts what sticks
    // out. Stretched and with its aspect kept, a 200 x 100 source in a 100 x 100 rectangle becomes
    // 100 x 50.
    if (picture.Stretched) {
        size = rect.size();
        if (picture.KeepAspectRatio) {
            size = source.scaled(rect.size(), Qt::KeepAspectRatio);
        }
    }
    QPointF at = rect.topLeft();
    // That 100 x 50 result is moved down by 25. A graphic larger than the rectangle gets a
    // negative shift and is cut equally on both sides.
    if (picture.Center) {
        at += QPointF((rect.width() - size.width()) / 2, (rect.height() - size.height()) / 2);
    }
    return {at, size};
}

void RenderPictureObject(QPainter& painter, const TReportObject& picture, const QRectF& rect) {
    const TGraphic& g = picture.Graphic;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    switch (g.Kind) {
    case TGraphicKind::Recorded: {
        QPicture recording;
        const std::string& bytes = g.Data();
        // The length is passed on as an unsigned int, so larger data is left out instead of being
        // cut short; the recording then stays null and nothing is drawn.
        if (!bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT32_MAX)) {
            recording.setData(bytes.data(), static_cast<uint>(bytes.size()));
        }
        if (!recording.isNull()) {
            const QRectF source = recording.boundingRect();
            const QRectF target = RendererPlacement(picture, rect, source.size());
            if (target.isValid()) {
                // The last transform applies first: the recording's corner goes to the origin, is
                // scaled to the target's size and then moved to the target's place.
                painter.translate(target.topLeft());
                painter.scale(target.width() / source.width(), target.height() / source.height());
                painter.translate(-source.topLeft());
                // Playback scales a picture by the device's resolution over 96
                // on its own; the scale above already maps it onto the device.
                if (const QPaintDevice* device = painter.device();
                    device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0) {
                    // At 192 dpi playback enlarges by 2, and the factor of 0.5 here cancels it.
                    painter.scale(96.0 / device->logicalDpiX(), 96.0 / device->logicalDpiY());
                }
                painter.drawPicture(QPointF(0, 0), recording);
            }
        }
        break;
    }
    case TGraphicKind::PictureFile: {
        // fromRawData shares the graphic's bytes without copying them, so they must stay unchanged
        // while the reader is in use, which ends within this case.
        QByteArray data =
            QByteArray::fromRawData(g.Data().data(), static_cast<qsizetype>(g.Data().size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        QImage image;
        if (reader.read(&image)) {
            // One image pixel counts as one layout unit when not stretched, whatever resolution
            // the picture file states. Data that cannot be decoded leaves the area empty.
            const QRectF target = RendererPlacement(picture, rect, QSizeF(image.size()));
            if (target.isValid()) {
                painter.drawImage(target, image);
            }
        }
        break;
    }
    case TGraphicKind::Placeholder: {
        const QSizeF source(g.Placeholder.Width, g.Placeholder.Height);
        const QRectF target = RendererPlacement(picture, rect, source);
        if (target.isValid()) {
            RenderPlaceholder(painter, g.Placeholder, target);
        }
        break;
    }
    // Other kinds draw nothing here; RenderObject still adds the object's frame.
    default:
        break;
    }
    painter.restore();
}

void RenderFrame(QPainter& painter, const TReportObject& object, const QRectF& rect) {
    if (object.Frame == 0) {
        return;
    }
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(1.0);
    // Square caps extend each line by half the pen's width, which closes the corners where two
    // sides meet.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // Frame is a set of bits, one for each side, so any combination of sides can be drawn.
    if (object.Frame & ftLeft) {
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    }
    if (object.Frame & ftRight) {
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    if (object.Frame & ftTop) {
        painter.drawLine(rect.topLeft(), rect.topRight());
    }
    if (object.Frame & ftBottom) {
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    painter.restore();
}

} // namespace

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. Bits above the 24th
// are ignored.
QColor ReportColor(unsigned color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                  static_cast<int>(color >> 16 & 0xFF));
}

// Builds the font in pixels, not points, so that its size follows the painter's layout units and
// not the device's resolution. The family goes through the face table first and then, if the
// system does not have it, through the system's own matching.
QFont ReportFont(const TReportFont& font) {
    QString family = QString::fromStdString(font.Name);
    for (const TRendererFaceMap& face : RendererFaces) {
        if (font.Name == face.Windows) {
            family = QString::fromUtf8(face.Ipa);
        }
    }
    if (!QFontDatabase::hasFamily(family)) {
        // A face this system lacks (Arial, Tahoma): the face the system matches
        // to it, not the Japanese fallback, draws its Latin text.
        family = QFontInfo(QFont(family)).family();
    }
    QFont f;
    // The second family supplies characters the first one lacks, such as Japanese text in a Latin
    // face.
    f.setFamilies({family, QStringLiteral("IPAGothic")});
    f.setPixelSize(font.Size > 0 ? RendererPixelSize(font.Size) : RendererDefaultFontPixels);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

QFont PlaceholderFont(int points) {
    QFont f;
    f.setFamilies({QStringLiteral("IPAGothic")});
    f.setPixelSize(points > 0 ? RendererPixelSize(points) : RendererDefaultFontPixels);
    return f;
}

// Afterwards one painter unit is 1/96 inch on the device: at 600 dpi the factor is 6.25. It
// multiplies the painter's present transform, so it should be applied once per painter.
void UseLayoutUnits(QPainter& painter, const QPaintDevice& device) {
    painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
}

void RenderPlaceholder(QPainter& painter, const TPlaceholder& placeholder, const QRectF& target) {
    // The target scale below divides by both sizes.
    if (placeholder.Width <= 0 || placeholder.Height <= 0) {
        return;
    }
    const double w = placeholder.Width;
    const double h = placeholder.Height;
    painter.save();
    painter.translate(target.topLeft());
    // Everything after this is in the placeholder's own units; its text stretches with the target,
    // unevenly if the proportions differ.
    painter.scale(target.width() / w, target.height() / h);
    painter.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip);
    painter.fillRect(QRectF(0, 0, w, h), ReportColor(placeholder.Background));
    painter.setFont(PlaceholderFont(placeholder.FontSize));
    // The rectangle is larger than the placeholder and the text is not wrapped, so a long line
    // runs on and is cut by the clip set above.
    const auto text = [&](double y, const std::string& s) {
        painter.drawText(QRectF(0, y, w * 4, h * 4),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QString::fromStdString(s));
    };
    painter.setPen(Qt::black);
    text(0, placeholder.Headline);
    int k = 0;
    for (const TPlaceholder::TLine& line : placeholder.Lines) {
        // Line numbers passed to LineY start at 1; the headline stands at 0.
        ++k;
        painter.setPen(line.Red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        text(placeholder.LineY(k), line.Text);
        painter.setPen(Qt::black);
    }
    painter.restore();
}

void RenderObject(QPainter& painter, const TReportObject& object) {
    const QRectF rect(object.Left, object.Top, object.Width, object.Height);
    if (object.IsPicture()) {
        RenderPictureObject(painter, object, rect);
    } else {
        RenderMemo(painter, object, rect);
    }
    // The frame comes last so that it lies over the content, and outside the content's clip, which
    // would otherwise cut the half of each line that falls beyond the rectangle.
    RenderFrame(painter, object, rect);
}

// Paints no background, so the caller fills the paper first. The list order is the stacking order,
// which TDesignSurface::ObjectAt relies on when it searches from the end.
void RenderPage(QPainter& painter, const TReportPage& page) {
    painter.save();
    painter.translate(page.LeftMargin * UnitsPerMm, page.TopMargin * UnitsPerMm);
    for (const TReportObject& o : page.Objects) {
        RenderObject(painter, o);
    }
    painter.restore();
}

QImage RenderPageImage(const TReportPage& page, double scale) {
    // A page that rounds to zero still gets one pixel, since QPainter cannot paint on a null
    // image.
    QImage image(std::max(1, static_cast<int>(std::lround(page.Width() * scale))),
                 std::max(1, static_cast<int>(std::lround(page.Height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    // The resolution grows with the scale, so the image keeps the page's physical size: scale 2
    // gives 7559 dots per metre, about 192 dpi. RenderPictureObject reads this value back when it
    // plays a recording, so it is set before painting.
    image.setDotsPerMeterX(static_cast<int>(std::lround(96 / 0.0254 * scale)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(96 / 0.0254 * scale)));
    // A new QImage has undefined contents, and RenderPage does not clear it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    RenderPage(painter, page);
    // The painter is closed before the image is returned, as it must not outlive its work on the
    // device.
    painter.end();
    return image;
}

QPicture RecordPage(const TReportPage& page) {
    QPicture picture;
    QPainter painter(&picture);
    RenderPage(painter, page);
    painter.end();
    // Set after the recording has ended. It makes the picture as large as the whole sheet instead
    // of just the part drawn on, so margins and empty areas count when it is placed by its
    // bounding rectangle.
    picture.setBoundingRect(QRect(0, 0, page.Width(), page.Height()));
    return picture;
}

} // namespace Report::Ui
