#include "Unit_Qelm_Function.h"

std::unique_ptr<TStringList> SplitText(const QString &text, const QString &delimiter)
{
    auto pieces = std::make_unique<TStringList>();
    if (text.isEmpty())
        return pieces;

    QString rest = text;
    const qsizetype d = delimiter.size();
    qsizetype p = Pos(delimiter, rest);
    while (p != 0) {
        pieces->Add(rest.left(std::max<qsizetype>(p - d + 1, 0)));
        rest.remove(0, p + d - 1);
        p = Pos(delimiter, rest);
    }
    pieces->Add(rest);
    return pieces;
}
