// Text from files made on Windows. Such files come in three shapes: UTF-16LE with a
// byte-order mark (what regedit exports), UTF-8 (with or without a mark), or the ANSI
// code page of the machine that wrote them, which for this program's users is GBK (code
// page 936). Inside the program all text is UTF-8, so every file is decoded on the way
// in, and a file that is written back keeps the encoding it came with.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

enum class TextEncoding {
    Utf8,         // no byte-order mark
    Utf8WithBom,  // EF BB BF
    Utf16LE,      // FF FE
    Gbk,          // code page 936, never has a mark
};

// Which encoding the bytes of a whole file are in: a mark decides; otherwise UTF-8 when
// the bytes are valid UTF-8, else GBK.
TextEncoding DetectTextEncoding(QByteArrayView bytes);

// Length in bytes of the byte-order mark that a file in this encoding starts with.
int ByteOrderMarkLength(TextEncoding encoding);
QByteArray ByteOrderMark(TextEncoding encoding);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(QByteArrayView bytes);
// Length of the strict UTF-8 sequence at p (at most nLeft bytes), or 0 if none starts there.
int Utf8SequenceLength(const unsigned char* p, qsizetype nLeft);

// Decodes bytes that follow the mark (if any). Bytes that are not valid in the encoding
// become U+FFFD each; an odd last byte of UTF-16 is dropped. Never fails.
QString DecodeText(QByteArrayView bytes, TextEncoding encoding);

// Detects the encoding of a whole file, skips its mark and decodes the rest.
QString DecodeWindowsText(QByteArrayView bytes, TextEncoding* pEncoding = nullptr);

// Encodes text without a mark. Fails (false, *pOut untouched) only for GBK when the text
// has a character that GBK cannot hold.
bool EncodeText(const QString& strText, TextEncoding encoding, QByteArray* pOut);
