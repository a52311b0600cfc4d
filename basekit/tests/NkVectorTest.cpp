// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tests of the vectors, flag vectors and matrices: storage rules, arithmetic, statistics and the
/// archive form byte for byte.
#include "basekit/NkVector.h"

#include "basekit/NkBOOLVector.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "platform/Archive.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename T>
Bytes archived(const T& object)
{
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    ar << object;
    ar.Close();
    return bytes;
}

template <typename T>
void readBack(Bytes bytes, T& object)
{
    CArchive ar(bytes, CArchive::load);
    ar >> object;
}

std::vector<double> values(const NkVector& v)
{
    return std::vector<double>(v.ArrayPtr(), v.ArrayPtr() + v.GetSize());
}

std::vector<int> values(const NkIntVector& v)
{
    return std::vector<int>(v.ArrayPtr(), v.ArrayPtr() + v.GetSize());
}

std::vector<double> values(const NkMatrix& m)
{
    return std::vector<double>(m.ArrayPtr(), m.ArrayPtr() + m.GetRows() * m.GetCols());
}

} // namespace

TEST(NkVector, ChangeSizeKeepsLeadingElementsOrCopiesSource)
{
    const double src[] = {1, 2, 3, 4, 5, 6, 7, 8};
    NkVector v(3, src);
    v.ChangeSize(5);
    EXPECT_EQ(values(v), (std::vector<double> {1, 2, 3, 0, 0}));
    NkVector w(8, src);
    w.ChangeSize(5);
    EXPECT_EQ(values(w), (std::vector<double> {1, 2, 3, 4, 5}));
    // The source may be the vector's own storage: it is read before the old block goes.
    w.ChangeSize(3, w.ArrayPtr() + 2);
    EXPECT_EQ(values(w), (std::vector<double> {3, 4, 5}));
    w.ChangeSize(0);
    EXPECT_TRUE(w.IsEmpty());
    EXPECT_EQ(w.ArrayPtr(), nullptr);
    EXPECT_EQ(w.GetFloatArray(), nullptr);
}

TEST(NkVector, ArithmeticRunsOverTheLeftOperandAndSkipsZeroDivisors)
{
    NkVector a(3, 6.0);
    const double d[] = {2, 0, 3, 99};
    NkVector b(4, d);
    a /= b;
    EXPECT_EQ(values(a), (std::vector<double> {3, 6, 2}));
    EXPECT_EQ(values(2.0 * a - 1.0), (std::vector<double> {5, 11, 3}));
    EXPECT_DOUBLE_EQ(a.DotProduct(b), 3 * 2 + 0 + 2 * 3);
    EXPECT_DOUBLE_EQ(NkVector(2, -4.0).GetPivot(), 4.0);
    // +0.0 and -0.0 are different bytes, so the vectors differ.
    EXPECT_NE(NkVector(1, 0.0), NkVector(1, -0.0));
}

TEST(NkVector, StatisticsAndInterpolation)
{
    const double x[] = {0, 2, 4};
    NkVector v(3, x);
    EXPECT_DOUBLE_EQ(v.StdDevP(0), 1.0);                  // {2, 4} only: mean 3, deviations 1
    EXPECT_DOUBLE_EQ(v.StdDevP(1), std::sqrt(8.0 / 3.0)); // mean 2, (4 + 0 + 4) / 3
    EXPECT_DOUBLE_EQ(NkVector(1, 5.0).StdDevP(1), 0.0);

    const double xs[] = {1, 2, 4};
    const double ys[] = {10, 20, 0};
    NkVector ax(3, xs);
    NkVector ay(3, ys);
    EXPECT_DOUBLE_EQ(ax.Interpolate(ay, 0.5), 10.0); // below the table: first ordinate
    EXPECT_DOUBLE_EQ(ax.Interpolate(ay, 2.0), 20.0); // on an abscissa: exactly its ordinate
    EXPECT_DOUBLE_EQ(ax.Interpolate(ay, 3.0), 10.0); // half way from 20 to 0
    EXPECT_DOUBLE_EQ(ax.Interpolate(ay, 9.0), 0.0);  // above the table: last ordinate
}

TEST(NkVector, SortSearchAndLocate)
{
    const double x[] = {3, -1, 2, 2};
    NkVector v(4, x);
    EXPECT_EQ(v.LocateValue(2.0), 2);
    v.Sort();
    EXPECT_EQ(values(v), (std::vector<double> {-1, 2, 2, 3}));
    EXPECT_EQ(v.BSearch(3.0), 3);
    EXPECT_EQ(v.BSearch(0.5), -1);
}

TEST(NkIntVector, SortedSetUnionAndIntersection)
{
    const int a[] = {1, 3, 5};
    const int b[] = {2, 3, 6};
    const int c[] = {3, 5, 7};
    const int d[] = {1, 1, 2};
    EXPECT_EQ(values(NkIntVector(3, a) | NkIntVector(3, b)), (std::vector<int> {1, 2, 3, 5, 6}));
    EXPECT_EQ(values(NkIntVector(3, a) & NkIntVector(3, c)), (std::vector<int> {3, 5}));
    EXPECT_EQ(values(NkIntVector(3, d) | NkIntVector()), (std::vector<int> {1, 1, 2}));
    NkIntVector q(3, 7);
    q /= NkIntVector(3, d);
    EXPECT_EQ(values(q), (std::vector<int> {7, 7, 3}));
    EXPECT_EQ(values(NkIntVector(2, -7) / 2), (std::vector<int> {-3, -3}));
}

TEST(VectorArchive, BytesAreTheFileForm)
{
    EXPECT_EQ(archived(NkVector()), (Bytes {0x00, 0x00}));
    const int flags[] = {1, 0, 1};
    EXPECT_EQ(archived(NkBOOLVector(3, flags)),
              (Bytes {0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(archived(NkMatrix(1, 1, 2.0)),
              (Bytes {0x01, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0x40}));

    // Only the low 16 bits of an int element survive.
    NkIntVector big(1, 40000);
    NkIntVector back;
    readBack(archived(big), back);
    EXPECT_EQ(values(back), (std::vector<int> {-25536}));

    const double m[] = {1, 2, 3, 4, 5, 6};
    NkMatrix mat(2, 3, m);
    NkMatrix matBack;
    readBack(archived(mat), matBack);
    EXPECT_EQ(matBack, mat);
}

TEST(VectorArchive, TruncatedArchiveIsReportedOnceAndLeavesTheObjectEmpty)
{
    tav::test::TempHome home;
    const double x[] = {1, 2, 3};
    Bytes bytes = archived(NkVector(3, x));
    bytes.resize(bytes.size() - 4);
    NkVector v(2, 9.0);
    readBack(bytes, v);
    EXPECT_TRUE(v.IsEmpty());
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text.rfind("Attempt to Archive NkVector object\r\n"
                                                        "caused exception 3:\r\n",
                                                        0),
              0u);

    // A negative count is damage too, not a request for a negative size.
    NkMatrix m(2, 2, 1.0);
    readBack(Bytes {0xFF, 0xFF, 0x01, 0x00}, m);
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(tav::headlessHost().boxes().size(), 2u);

    // Two counts that each read well but whose product the data cannot hold: refused before
    // 32767 x 32767 values (8.6 GB) are allocated.
    Bytes big {0xFF, 0x7F, 0xFF, 0x7F};
    big.resize(143, 0x00);
    readBack(big, m);
    EXPECT_TRUE(m.IsEmpty());
    ASSERT_EQ(tav::headlessHost().boxes().size(), 3u);
    EXPECT_NE(
        tav::headlessHost().boxes()[2].text.find("32767 x 32767 values exceed the remaining data"),
        std::string::npos)
        << tav::headlessHost().boxes()[2].text;
}

TEST(NkBOOLVector, FlagCountsAndBitwiseCombination)
{
    const int f[] = {0, 1, 2};
    NkBOOLVector v(3, f);
    v.FlipState();
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 3);
    EXPECT_EQ(v.GetTRUECount(), 2);
    EXPECT_TRUE(NkBOOLVector().IsAllTRUE());
    EXPECT_TRUE(NkBOOLVector().IsAllFALSE());
    const int a[] = {2, 1};
    const int b[] = {1, 1};
    NkBOOLVector r = NkBOOLVector(2, a) & NkBOOLVector(2, b);
    EXPECT_EQ(r[0], 0); // 2 AND 1: two TRUE flags combine to FALSE
    EXPECT_EQ(r[1], 1);
    // Only the left operand's size is compared.
    const int s[] = {1, 0};
    const int l[] = {1, 0, 1};
    EXPECT_TRUE(NkBOOLVector(2, s) == NkBOOLVector(3, l));
    NkBOOLVector grow(2, 1);
    grow.ChangeSize(4);
    EXPECT_EQ(grow.GetTRUECount(), 2);
    EXPECT_EQ(grow.GetSize(), 4);
}

TEST(NkMatrix, ChangeSizeKeepsElementsInPlace)
{
    const double m[] = {1, 2, 3, 4, 5, 6};
    NkMatrix a(2, 3, m);
    NkMatrix b(a);
    a.ChangeSize(3, 2);
    EXPECT_EQ(values(a), (std::vector<double> {1, 2, 4, 5, 0, 0}));
    b.ChangeSize(2, 4);
    EXPECT_EQ(values(b), (std::vector<double> {1, 2, 3, 0, 4, 5, 6, 0}));
    NkMatrix c;
    c.ChangeSize(0, 5);
    EXPECT_FALSE(c.IsEmpty());
    EXPECT_EQ(c.ArrayPtr(), nullptr);
    NkMatrix d;
    d.ChangeSize(0, 5);
    EXPECT_EQ(c, d);
}

TEST(NkMatrix, TransposeAndProducts)
{
    const double m[] = {1, 2, 3, 4, 5, 6};
    NkMatrix a(2, 3, m);
    a.Transpose();
    EXPECT_EQ(a.GetRows(), 3);
    EXPECT_EQ(values(a), (std::vector<double> {1, 4, 2, 5, 3, 6}));
    NkMatrix row(1, 4, m);
    row.Transpose();
    EXPECT_EQ(row.GetRows(), 4);
    EXPECT_EQ(values(row), (std::vector<double> {1, 2, 3, 4}));
    EXPECT_NE(NkMatrix(2, 3, m), NkMatrix(3, 2, m));

    const double s[] = {1, 2, 3, 4};
    NkMatrix sq(2, 2, s);
    NkVector ones(2, 1.0);
    EXPECT_EQ(values(ones * sq), (std::vector<double> {4, 6}));
    EXPECT_EQ(values(sq * ones), (std::vector<double> {3, 7}));
    EXPECT_EQ(values(sq * sq), (std::vector<double> {7, 10, 15, 22}));
    EXPECT_EQ(NkMatrix(ones, 0).GetRows(), 1);
    EXPECT_EQ(NkMatrix(0, ones).GetRows(), 2);
    NkVector longer(5, 9.0);
    sq.GetRowVector(longer, 1);
    EXPECT_EQ(values(longer), (std::vector<double> {3, 4}));
}
