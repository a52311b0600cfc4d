// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nka: ownership, deep copies and the archive form of an item holding an object array.
#include "basekit/Nka.h"

#include "basekit/NkObArray.h"
#include "platform/Archive.h"

TAV_IMPLEMENT_SERIAL(Nka, NkData, 1)

Nka::Nka(unsigned id, NkObArray* array)
    : NkData(id)
    , m_array(array)
{}

Nka::Nka(const Nka& other)
    : NkData(other)
{
    Init(other);
}

Nka& Nka::operator=(const Nka& other)
{
    if (this != &other)
        Init(other);
    return *this;
}

Nka::~Nka()
{
    delete m_array;
}

void Nka::Init(const Nka& other)
{
    NkData::Init(other);
    NkObArray* copy = nullptr;
    if (other.m_array) {
        // The copy is of the array's own class (a nested settings container stays one: its
        // readers look it up by its class), with clones of the elements.
        CObject* made = other.m_array->GetRuntimeClass()->CreateObject();
        copy = dynamic_cast<NkObArray*>(made);
        if (!copy) {
            delete made;
            copy = new NkObArray;
        }
        *copy = *other.m_array;
    }
    delete m_array;
    m_array = copy;
}

NkObject* Nka::Clone() const
{
    return new Nka(*this);
}

void Nka::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_array);
    } else {
        CObject* array = ar.ReadObject(TAV_RUNTIME_CLASS(NkObArray));
        delete m_array;
        m_array = static_cast<NkObArray*>(array);
    }
}
