// The decoder for text from Windows files: which encoding a file is in, and what its
// bytes say.
#include <QtTest>

#include "text/AnsiText.h"

// Checks text decoding, encoding detection, UTF-8 validation and encoding against tables of byte
// strings. Each data function adds typed columns and named rows, and Qt Test runs the matching
// test function once per row, which fetches the columns by name. The column names and types must
// therefore agree on both sides, and the encoding enum has to be a registered metatype to travel
// in a row. Encoding is also checked by decoding its output again.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

const QString kZhong = QString::fromUtf8("\xE4\xB8\xAD");    // 中
const QString kWen = QString::fromUtf8("\xE6\x96\x87");      // 文

// Puts the FF FE mark in front by hand, because EncodeText yields bare UTF-16LE, as the "utf-16le"
// row of encode_data expects.
QByteArray Utf16(const QString& strText)
{
    QByteArray bytes("\xFF\xFE", 2);
    QByteArray body;
    EncodeText(strText, TextEncoding::Utf16LE, &body);
    return bytes + body;
}

}  // namespace

// Qt Test pairs a slot with its data by the _data suffix, so rename both together. Q_OBJECT in a
// .cpp file needs the .moc include at the end.
class TestRegistryText : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void validUtf8_data();
    void validUtf8();
    void encode_data();
    void encode();
};

void TestRegistryText::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << TextEncoding::Utf8 << QString();
    QTest::newRow("ascii") << QByteArray("REGEDIT4\r\n") << TextEncoding::Utf8
                           << QStringLiteral("REGEDIT4\r\n");
    QTest::newRow("utf-8") << QByteArray("\xE4\xB8\xAD\xE6\x96\x87") << TextEncoding::Utf8
                           << kZhong + kWen;
    // The literal is split because a hex escape takes as many hex digits as follow, so "\xBFa"
    // would be read as one escape.
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF" "a\xE4\xB8\xAD")
                                     << TextEncoding::Utf8WithBom << QStringLiteral("a") + kZhong;
    QTest::newRow("utf-16le with mark") << Utf16(kZhong + QStringLiteral("a\r\n"))
                                        << TextEncoding::Utf16LE << kZhong + QStringLiteral("a\r\n");
    // Seven bytes: the mark, two 2-byte units and a stray 'c', which is dropped without a
    // replacement character.
    QTest::newRow("utf-16le odd last byte") << Utf16(QStringLiteral("ab")) + 'c'
                                            << TextEncoding::Utf16LE << QStringLiteral("ab");
    // D6 would open a two-byte UTF-8 sequence, but D0 is no continuation byte (80 to BF), so the
    // text counts as GBK.
    QTest::newRow("gbk") << QByteArray("\xD6\xD0\xCE\xC4") << TextEncoding::Gbk << kZhong + kWen;
    QTest::newRow("gbk mixed with ascii") << QByteArray("url=\xD6\xD0") << TextEncoding::Gbk
                                          << QStringLiteral("url=") + kZhong;
    // A lead byte with no trail byte becomes one U+FFFD.
    QTest::newRow("gbk cut off") << QByteArray("a\xD6") << TextEncoding::Gbk
                                 << QStringLiteral("a") + QChar(0xFFFD);
    QTest::newRow("gbk invalid byte") << QByteArray("\xFF" "b") << TextEncoding::Gbk
                                      << QString(QChar(0xFFFD)) + QStringLiteral("b");
    // C0 AF is no UTF-8 (an overlong "/"), so it is GBK, where it is one character.
    QTest::newRow("overlong utf-8 is gbk") << QByteArray("\xC0\xAF") << TextEncoding::Gbk
                                           << QString(QChar(0x8721));
}

void TestRegistryText::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);
    TextEncoding detected = TextEncoding::Utf8;
    QCOMPARE(DecodeWindowsText(bytes, &detected), text);
    QCOMPARE(detected, encoding);
    // Detection on its own must agree with what decoding reported.
    QCOMPARE(DetectTextEncoding(bytes), encoding);
}

void TestRegistryText::validUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ascii") << QByteArray("abc") << true;
    QTest::newRow("two bytes") << QByteArray("\xC3\xA9") << true;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
    // The explicit length keeps the bytes after the NUL, where the constructor would otherwise
    // stop.
    QTest::newRow("nul inside") << QByteArray("a\0b", 3) << true;
    QTest::newRow("lone continuation") << QByteArray("\x80") << false;
    QTest::newRow("cut off") << QByteArray("\xE4\xB8") << false;
    QTest::newRow("overlong") << QByteArray("\xE0\x80\xAF") << false;
    // ED A0 80 would decode to U+D800, half of a surrogate pair.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    // Would decode to U+110000, one past the last code point.
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
}

void TestRegistryText::validUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(IsValidUtf8(bytes), valid);
}

void TestRegistryText::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("gbk") << kZhong + QStringLiteral("x") << TextEncoding::Gbk << true
                         << QByteArray("\xD6\xD0x");
    // A failed encode must leave the output buffer as it was.
    QTest::newRow("gbk cannot hold an emoji")
        << QString::fromUtf8("\xF0\x9F\x98\x80") << TextEncoding::Gbk << false << QByteArray("unchanged");
    QTest::newRow("utf-16le") << QStringLiteral("a\n") << TextEncoding::Utf16LE << true
                              << QByteArray("a\0\n\0", 4);
    QTest::newRow("utf-8") << kWen << TextEncoding::Utf8 << true << QByteArray("\xE6\x96\x87");
}

void TestRegistryText::encode()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    // The preset content shows that failure leaves the buffer alone and that success replaces it
    // rather than appending.
    QByteArray out("unchanged");
    QCOMPARE(EncodeText(text, encoding, &out), ok);
    QCOMPARE(out, bytes);
    // Only successful rows can make the round trip; after a failure the buffer holds just the
    // preset.
    if (ok)
        QCOMPARE(DecodeText(out, encoding), text);
}

QTEST_GUILESS_MAIN(TestRegistryText)
#include "tst_registrytext.moc"
