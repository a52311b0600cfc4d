// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversion of older component databases, UNIFAC files and job component lists, from older
/// files written byte by byte in the test.
#include "compdb/Conversion.h"

#include "CompdbTestEnv.h"
#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkIntVector.h"
#include "basekit/Nkv.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes& b, size_t at, unsigned v)
{
    b[at] = static_cast<unsigned char>(v & 0xFF);
    b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void put32(Bytes& b, size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<size_t>(k)] = static_cast<unsigned char>((v >> (8 * k)) & 0xFF);
}

void appendFloat(Bytes& b, float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    for (int k = 0; k < 4; ++k)
        b.push_back(static_cast<unsigned char>((bits >> (8 * k)) & 0xFF));
}

void write(const std::string& path, const Bytes& b)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

/// A record of an older data file: byte count, id, payload.
Bytes record(unsigned id, const Bytes& payload)
{
    Bytes r(4, 0);
    put16(r, 0, static_cast<unsigned>(payload.size() + 2));
    put16(r, 2, id);
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

bool anyBoxContains(const std::string& text)
{
    for (const auto& b : tav::headlessHost().boxes())
        if (b.text.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST_F(CompdbTest, OlderUserDatabaseIsConverted)
{
    const std::string work = *tav::compdb::environmentOverrides().work + "/";
    // Data file: a dummy byte at offset 0 so that real offsets are not 0.
    Bytes data(1, 0);
    Bytes payload;
    payload.push_back(1); // MW
    payload.push_back(4);
    appendFloat(payload, 58.44f);
    payload.push_back(97); // AVP of 13 bytes: invalid, dropped
    payload.push_back(13);
    payload.insert(payload.end(), 13, 0x11);
    payload.push_back(41); // SG
    payload.push_back(4);
    appendFloat(payload, 2.16f);
    const std::uint32_t rec1 = static_cast<std::uint32_t>(data.size());
    const Bytes r1 = record(8100, payload);
    data.insert(data.end(), r1.begin(), r1.end());
    Bytes noMw;
    noMw.push_back(2);
    noMw.push_back(4);
    appendFloat(noMw, 500.0f);
    const std::uint32_t rec2 = static_cast<std::uint32_t>(data.size());
    const Bytes r2 = record(8101, noMw);
    data.insert(data.end(), r2.begin(), r2.end());

    Bytes frm(1, 0);
    Bytes fp = {1, 4, 'N', 'a', 'C', 'l'};
    const Bytes fr = record(8100, fp);
    frm.insert(frm.end(), fr.begin(), fr.end());

    Bytes index(48 * 3, 0);
    std::memcpy(&index[0], "Salt", 4);
    index[17] = 0x01;       // Miscellaneous
    index[17 + 1] = 0x20;   // Electrolyte (class 13)
    put32(index, 32, rec1); // data
    put32(index, 36, 1);    // formula at offset 1
    std::memcpy(&index[48], "NoWeight", 8);
    put32(index, 48 + 32, rec2);
    std::memcpy(&index[96], "Nothing", 7); // data offset 0: contributes nothing

    write(work + "PPNDX.UF", index);
    write(work + "PPDAT.UF", data);
    write(work + "PPFRM.UF", frm);

    tav::headlessHost().clear();
    ConvertCOMPDBs(); // level 3: job and work levels only
    EXPECT_TRUE(anyBoxContains("AVP"));
    EXPECT_TRUE(anyBoxContains("< 13 >"));
    EXPECT_TRUE(anyBoxContains("Component 8101 has not been imported"));
    EXPECT_TRUE(tav::fileExists(work + GetPPData() + GetUserExt()));

    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    ASSERT_EQ(db->ComponentExists(8100), 1);
    EXPECT_EQ(db->ComponentExists(8101), 0);
    const NkPAccessRec* ar = db->GetPPAccessRec(8100);
    EXPECT_EQ(ar->m_name, "Salt");
    EXPECT_EQ(ar->GetClassBit(13), 1);
    EXPECT_EQ(ar->GetClassBit(14), 1); // miscellaneous electrolyte becomes a true species
    EXPECT_EQ(ar->GetClassBit(0), 0);
    EXPECT_FLOAT_EQ(ar->m_sg, 2.16f);
    std::unique_ptr<NkCOMPDBArray> rec(db->LoadPPData(8100));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->GetData(DidAVP, 1), nullptr);
    std::unique_ptr<NkCOMPDBArray> f(db->LoadPPFormulae(8100));
    ASSERT_TRUE(f);
    std::string texts[4];
    f->UnloadFormulae(8100, texts);
    EXPECT_EQ(texts[0], "NaCl");
}

TEST_F(CompdbTest, OlderIndexWithoutRecordsMakesNoFiles)
{
    const std::string work = *tav::compdb::environmentOverrides().work + "/";
    write(work + "PPNDX.UF", Bytes(47, 0));
    write(work + "PPDAT.UF", Bytes(4, 0));
    const std::string paths[9] = {work + "NKPDATA.UF", work + "NKPDNDX.UF", work + "NKPAXSS.UF"};
    EXPECT_EQ(ConvertCOMPDB(paths, 3, work, ".UF"), 1);
    EXPECT_FALSE(tav::fileExists(work + "NKPDATA.UF"));
}

TEST_F(CompdbTest, OlderUnifacFilesAreConverted)
{
    const std::string job = *tav::compdb::environmentOverrides().job + "/";
    Bytes index(64, 0);
    const unsigned char name[] = {'C', 'H', '2', 0xF0, 'C', 'O', 'O'};
    std::memcpy(&index[0], name, sizeof name);
    put16(index, 22, 7);
    put32(index, 24, 1);
    std::memcpy(&index[32], "Named", 5); // a name and no data: access record only
    put16(index, 32 + 22, 8);
    Bytes payload;
    for (int e = 0; e < 2; ++e) { // two entries for partner 3
        const unsigned char head[4] = {static_cast<unsigned char>(128 + e), 10, 3, 0};
        payload.insert(payload.end(), head, head + 4);
        appendFloat(payload, 1.0f + static_cast<float>(e));
        appendFloat(payload, 2.0f);
    }
    Bytes data(1, 0);
    const Bytes r = record(7, payload);
    data.insert(data.end(), r.begin(), r.end());
    write(job + "UFNDX.UF", index);
    write(job + "UFDAT.UF", data);

    const std::string paths[3] = {job + "NKBDATA.UF", job + "NKBDNDX.UF", job + "NKBAXSS.UF"};
    ASSERT_EQ(ConvertBIP(paths, 2), 1);
    NkDataArray access;
    ASSERT_EQ(access.Load(paths[2]), 1);
    ASSERT_EQ(access.GetSize(), 2);
    EXPECT_EQ(static_cast<const NkBIPAccessRec*>(access.GetAt(0))->m_name, "CH2<->COO");

    std::unique_ptr<NkDataArray> rec(
        UnloadOldBIP(payload.data(), static_cast<int>(payload.size())));
    ASSERT_EQ(rec->GetSize(), 1);
    const auto* item = static_cast<const Nkv*>(rec->GetAt(0));
    EXPECT_EQ(item->GetDataID(), 3u);
    EXPECT_EQ(item->GetLength(), 20);
    EXPECT_EQ(item->GetBuffer()[0], 128); // the first entry's bytes first
    EXPECT_EQ(item->GetBuffer()[10], 129);

    // Level 3 converts no subgroup file; a missing subgroup file gives 1.
    const std::string sub[3] = {job + "NKBSUBD.UF", job + "NKBSUBI.UF", job + "NKBSUBA.UF"};
    EXPECT_EQ(ConvertSubGroupData(sub, 3), 0);
    EXPECT_EQ(ConvertSubGroupData(sub, 2), 1);
    const std::string none[3] = {job + "X1", job + "X2", job + "X3"};
    tav::compdb::environmentOverrides().job = m_home->makeDir("empty");
    EXPECT_EQ(ConvertBIP(none, 2), 0);
}

TEST_F(CompdbTest, OlderJobListIsConverted)
{
    const std::string job = *tav::compdb::environmentOverrides().job + "/";
    Bytes list(52, ' ');
    std::memcpy(&list[0], "  62 Water", 10);
    std::memcpy(&list[26], "8001x", 5);
    write(job + "A.CL", list);
    NkIntVector ids;
    ASSERT_EQ(ConvertCompList(ids, job + "A.CA", job + "A.CL"), 1);
    ASSERT_EQ(ids.GetSize(), 2);
    EXPECT_EQ(ids[0], 62);
    EXPECT_EQ(ids[1], 8001);
    NkIntVector back;
    EXPECT_EQ(back.Load(job + "A.CA"), 1);
    EXPECT_EQ(back.GetSize(), 2);
    EXPECT_EQ(ConvertCompList(ids, job + "B.CA", job + "B.CL"), 0);

    // An id of more digits than an int holds is no component's: 0, which the list's load drops
    // (its digits once overflowed the int they were summed in).
    Bytes overlong(26, ' ');
    std::memcpy(&overlong[0], "22222222222222222222222222", 26);
    write(job + "C.CL", overlong);
    ASSERT_EQ(ConvertCompList(ids, job + "C.CA", job + "C.CL"), 1);
    ASSERT_EQ(ids.GetSize(), 1);
    EXPECT_EQ(ids[0], 0);
}
