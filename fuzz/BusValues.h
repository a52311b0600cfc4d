// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The arguments of a D-Bus call made from the fuzz input, as the bus library hands them to a
/// service: each argument a type byte and its bytes (numbers of every width, texts, object paths,
/// lists of texts and numbers, variants and lists of variants nested a few deep).
#pragma once

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDebug>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tav::fuzz {

class BusBytes
{
public:
    BusBytes(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
        // The bus library's warnings about the values made here (an object path that is not
        // one) are expected and would only fill the log.
        static const bool quiet =
            (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}),
             true);
        (void)quiet;
    }

    bool empty() const { return m_at >= m_size; }

    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    template <typename T>
    T number()
    {
        T value {};
        unsigned char raw[sizeof(T)] = {};
        for (unsigned char& b : raw)
            b = byte();
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

    /// A text of up to 255 bytes, as UTF-8 (invalid sequences included).
    QString text()
    {
        const std::size_t n = std::min<std::size_t>(byte(), m_size - std::min(m_at, m_size));
        const QString s =
            QString::fromUtf8(reinterpret_cast<const char*>(m_data + m_at), qsizetype(n));
        m_at += n;
        return s;
    }

    template <typename T>
    QList<T> numbers()
    {
        QList<T> items;
        for (int n = byte() % 16; n > 0 && !empty(); --n)
            items.push_back(number<T>());
        return items;
    }

    QVariant value(int depth = 0)
    {
        switch (byte() % (depth < 3 ? 18 : 16)) {
        case 0:
            return QVariant(bool(byte() & 1));
        case 1:
            return QVariant::fromValue(number<uchar>());
        case 2:
            return QVariant::fromValue(number<short>());
        case 3:
            return QVariant::fromValue(number<ushort>());
        case 4:
            return QVariant::fromValue(number<int>());
        case 5:
            return QVariant::fromValue(number<uint>());
        case 6:
            return QVariant::fromValue(number<qlonglong>());
        case 7:
            return QVariant::fromValue(number<qulonglong>());
        case 8:
            return QVariant::fromValue(number<double>());
        case 9:
            return QVariant(text());
        case 10: {
            QStringList texts;
            for (int n = byte() % 8; n > 0 && !empty(); --n)
                texts << text();
            return QVariant(texts);
        }
        case 11:
            return QVariant::fromValue(numbers<short>());
        case 12:
            return QVariant::fromValue(numbers<int>());
        case 13:
            return QVariant::fromValue(numbers<double>());
        case 14:
            return QVariant::fromValue(QDBusObjectPath(text()));
        case 15:
            return QVariant();
        case 16:
            return QVariant::fromValue(QDBusVariant(value(depth + 1)));
        default: {
            QVariantList items;
            for (int n = byte() % 8; n > 0 && !empty(); --n)
                items << value(depth + 1);
            return QVariant(items);
        }
        }
    }

    QList<QVariant> arguments()
    {
        QList<QVariant> args;
        for (int n = byte() % 16; n > 0 && !empty(); --n)
            args << value();
        return args;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace tav::fuzz
