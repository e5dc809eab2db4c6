#include "CaseRows.h"
#include "Unit_Qelm_Function.h"
#include "cases/SplitTextCases.h"

using namespace SplitTextCases;

class TestSplitText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pieces_data() { AddCaseRows(splits); }
    void pieces()
    {
        const Split &c = CurrentCase(splits);
        QCOMPARE(SplitText(c.text, c.delimiter)->Rows(), c.pieces);
    }
};

QTEST_APPLESS_MAIN(TestSplitText)
#include "tst_splittext.moc"
