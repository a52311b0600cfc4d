// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value and enthalpy model expert.
#include "services/thermo/ModelExpert.h"

#include "compdb/dbase/BipFiles.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/thermo/BipEntry.h"
#include "services/thermo/ElectrolyteManager.h"
#include "services/thermo/ModelSelection.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

/// The database ids of the key-component positions, in the order of `posit`.
constexpr std::array<short, 28> KeyIds = {62,  49,  50,  63,  429, 250, 428,  1,   2,   4,
                                          46,  47,  48,  22,  3,   744, 1298, 104, 431, 23,
                                          430, 117, 176, 135, 174, 113, 51,   438};
static_assert(sizeof(COMP_POSITION) == KeyIds.size() * sizeof(short));

class Expert
{
public:
    explicit Expert(const KhExpertValues& values)
        : m_values(values)
    {
        std::memcpy(m_keys.data(), &posit, sizeof posit);
        for (short& p : m_keys)
            if (p >= 0 && !is_component_kept(values, p))
                p = -1;
        for (short i = 0; i < nc; ++i)
            if (is_component_kept(values, i))
                m_kept.push_back(i);
        scan();
    }

    bool has(short id) const
    {
        for (std::size_t k = 0; k < KeyIds.size(); ++k)
            if (KeyIds[k] == id)
                return m_keys[k] >= 0;
        return consideredId(id);
    }
    bool consideredId(short id) const
    {
        return std::any_of(m_kept.begin(), m_kept.end(), [id](short i) { return idcom[i] == id; });
    }

    /// The rules; the proposal goes into the engine's model settings.
    void propose()
    {
        const float tMin = m_values.v[0], pMax = m_values.v[3], threshold = m_values.v[4];
        const bool water = has(62);
        const std::size_t n = m_kept.size();
        auto set = [](short k, short h) {
            modek = k;
            modeh = h;
        };
        if (n < 2) {
            set(8, m_nonIdeal ? 7 : 3);
            return;
        }
        if (water && !has(250) && !has(63) && !has(428) && !has(744)) {
            bool light = true;
            for (short i : m_kept)
                if (idcom[i] != 62 && (!cmp[i] || cmp[i]->tc > 555.0f || cmp[i]->henry[3] == 0.0f))
                    light = false;
            if (light) {
                set(8, 3);
                imms = 0;
                return;
            }
        }
        if (std::any_of(m_kept.begin(), m_kept.end(),
                        [](short i) { return idcom[i] > 5000 && idcom[i] < 6000; })) {
            imms = 1;
            set(pMax >= 14.696f ? 2 : 11, 6);
            return;
        }
        if (water && (has(250) || has(428))) {
            set(12, 8);
            m_e = 0;
            return;
        }
        if (water && has(63) && (has(49) || has(50)) && !m_flagA && !m_flagB && m_e == 0) {
            set(13, 3);
            m_e = 0;
            return;
        }
        if ((m_flagA || m_flagB) && water && (has(63) || has(429)))
            m_e = 1;
        if (std::any_of(m_kept.begin(), m_kept.end(),
                        [](short i) { return cmp[i] && cmp[i]->mw > 1000.0f; })) {
            set(21, 7);
            imms = 0;
            return;
        }
        if (water && has(104) && m_e == 0) {
            set(23, 3);
            ihtsl = 1;
            return;
        }
        if (m_flagD && water) {
            set(36, 7);
            imms = 0;
            m_e = 0;
            return;
        }
        if (!m_nonIdeal || pMax >= 200.0f) {
            const bool light = has(1) || has(49) || has(47) || has(46) || has(2) || has(3) ||
                               has(4) || has(48) || has(50);
            if (water && has(117) && light) {
                set(24, 3);
                imms = 0;
                m_e = 0;
            } else if (m_nonIdeal) {
                set(29, 12);
                imms = 0;
            } else {
                if ((has(4) && has(23)) || (has(3) && has(22)))
                    ipp = 1;
                if (tMin >= 360.0f)
                    set(3, 3);
                else
                    set(9, 5);
                imms = 1;
            }
            return;
        }
        const double c10 = coverage(10), c14 = coverage(14), c7 = coverage(7);
        short k = 0;
        if (c10 < c14) {
            if (c7 <= c14 && c14 > threshold)
                k = 14;
            else if (c7 > threshold)
                k = 7;
        } else {
            if (c7 <= c10 && c10 > threshold)
                k = 10;
            else if (c7 > threshold)
                k = 7;
        }
        imms = 0;
        if (k != 0) {
            set(k, 7);
        } else {
            set(5, 7);
            if (pMax > 150.0f)
                ncor = 0;
        }
    }

    /// The closing rules on association and the electrolyte proposal; true when the electrolyte
    /// package is proposed.
    bool electrolytes(short ask)
    {
        if (m_e == 0 && m_nonIdeal) {
            static const short associating[] = {223, 238, 439, 130, 253, 143, 446, 154,
                                                283, 306, 510, 819, 540, 544, 890};
            for (short id : associating)
                if (consideredId(id))
                    mvass = 1;
        }
        if (m_flagC) {
            modek = 10;
            modeh = 7;
            mvass = 1;
            m_e = 1;
        }
        if (!has(62))
            m_e = 0;
        if (ask == 0 && m_e != 0 &&
            Yes_Or_No_String("Electrolyte species exists in the component list.\nDo you want to "
                             "use the electrolyte package?") != 89)
            m_e = 0;
        return m_e != 0;
    }

private:
    void scan()
    {
        for (short i : m_kept) {
            const short id = idcom[i];
            m_flagA = m_flagA || id == 51;
            m_flagC = m_flagC || id == 210;
            m_flagD = m_flagD || id == 114;
            if (id == 219) {
                m_flagB = true;
                ++m_e;
            }
            const short cls = chd[i] ? chd[i]->classno : 0;
            if (cls >= 2 && cls <= 19 && cls != 9)
                m_nonIdeal = true;
            if (cmp[i])
                for (int g = 0; g < std::clamp(cmp[i]->ngroups, 0, 8); ++g) {
                    const int group = cmp[i]->groups[g][1];
                    if (group >= 10 && group <= 109 && group != 17)
                        m_nonIdeal = true;
                }
            if (cls == 14 && id != 62 && id != 63 && id != 49 && id != 50 && id != 104)
                ++m_e;
        }
    }

    double coverage(short model) const
    {
        const auto n = static_cast<short>(m_kept.size());
        std::vector<short> ids;
        for (short i : m_kept)
            ids.push_back(idcom[i]);
        std::vector<float> a(std::size_t(n * n), 0.0f), b(a), c(a);
        Get_BIPs(model, ids.data(), n, a.data(), b.data(), c.data());
        return tav::thermo::bip_coverage(a.data(), n);
    }

    KhExpertValues m_values;
    std::array<short, 28> m_keys {};
    std::vector<short> m_kept;
    bool m_flagA = false, m_flagB = false, m_flagC = false, m_flagD = false;
    bool m_nonIdeal = false;
    int m_e = 0;
};

std::string shortName(const char* name)
{
    return name ? std::string(name, strnlen(name, 4)) : std::string();
}

} // namespace

bool is_component_kept(const KhExpertValues& values, int position)
{
    for (int k = 5; k < 11; ++k)
        if (values.v[k] > 0.0f && static_cast<int>(values.v[k]) == position + 1)
            return false;
    return true;
}

void KH_expert(short ask)
{
    if (nc <= 0) {
        Disp_Error_Message(1786);
        return;
    }
    KhExpertValues values {};
    values.v[0] = 493.47f;
    values.v[1] = 671.67f;
    values.v[2] = 14.696f;
    values.v[3] = 150.0f;
    values.v[4] = 0.5f;
    if (Do_SS_Form("KHEXP", &values, 0, 0, sizeof values) <= 0)
        return;
    ncor = 1;
    Expert expertRules(values);
    expertRules.propose();
    const bool electrolyte = expertRules.electrolytes(ask);
    if (!electrolyte) {
        char text[80];
        std::snprintf(text, sizeof text, "Selected K = %s, H = %s", shortName(km[modek]).c_str(),
                      shortName(hm[modeh]).c_str());
        // The proposal is news, not an error: it is shown with the information icon.
        if (no_breaks == 0)
            tav::host().messageBox(text, "TAVRINO", tav::MbOk | tav::MbIconInformation);
    } else if (ask != 0) {
        Disp_Error_String("Electrolyte model is recommended");
    }
    expert = 1;
    if (electrolyte) {
        ncor = 1;
        modek = 10;
        ihtsl = 0;
        Build_Species_List();
    } else {
        if (nspecies > 0) {
            nspecies = 0;
            short none[200] = {};
            Update_Species_List(none, 0);
            free_elec();
        }
        K_option();
    }
    expert = 0;
}
