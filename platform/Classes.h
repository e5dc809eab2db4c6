// String lists: the shape every list of lines in the program has, whether it
// lives in memory or in a list control.
#pragma once

#include "SysUtils.h"

#include <QObject>
#include <QStringList>

// A part of a window without a control of its own, created with the window from its stored
// layout. Loaded runs once the whole window is built, before the window's OnCreate.
class TComponent : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void Loaded() { }
};

class EListError : public Exception
{
public:
    using Exception::Exception;
};

class TStrings
{
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // Appends at the end; returns the new row's index.
    virtual int Add(const QString &text) = 0;

    // The row at index; any index outside 0..Count()-1 throws EListError.
    QString Strings(int index) const;
    QString operator[](int index) const { return Strings(index); }

protected:
    TStrings() = default;
    TStrings(const TStrings &) = default;
    TStrings &operator=(const TStrings &) = default;

    // Row access once the index is known to be valid.
    virtual QString Get(int index) const = 0;
};

// The lines of a UTF-8 text compiled into the program's resources; empty lines are skipped.
QStringList LoadUtf8Lines(const QString &resourcePath);

// An unsorted in-memory list that keeps duplicates and empty rows as they come.
class TStringList final : public TStrings
{
public:
    TStringList() = default;
    explicit TStringList(QStringList rows) : rows_(std::move(rows)) { }

    int Count() const override { return static_cast<int>(rows_.size()); }
    int Add(const QString &text) override;
    const QStringList &Rows() const { return rows_; }

protected:
    QString Get(int index) const override { return rows_.at(index); }

private:
    QStringList rows_;
};
