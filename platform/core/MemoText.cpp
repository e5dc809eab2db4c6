#include "MemoText.h"

#include "SharedFile.h"

void TMemoLines::LoadFromFile(const String &fileName)
{
    DecodedText decoded = DecodeLines(ReadFileShared(fileName, MaxFileBytes));
    encoding_ = decoded.encoding;
    memo_.SetText(decoded.text);
}

void TMemoLines::SaveToFile(const String &fileName) const
{
    ReplaceFileExclusive(fileName, EncodeText(memo_.Text(), encoding_.value_or(TextEncoding::Ansi)));
}

void TMemoText::SetText(const String &text)
{
    text_ = text.substr(0, text.find(u'\0'));
    ShowText(text_);
}
