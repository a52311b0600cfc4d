// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Layered tables and the model registries built on them.
#include "previous/basekit4/NkResource.h"

#include "basekit/Authority.h"
#include "basekit/NkVQDirArray.h"
#include "basekit/ProductDirs.h"
#include "platform/Archive.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"

namespace vq4 {

// ---- One level ----

NkResource::NkResource(const std::string& path, int level, NkObArray* objects)
    : m_path(path)
    , m_level(level)
    , m_objects(objects ? objects : new NkObArray)
{}

NkResource::~NkResource()
{
    delete m_objects;
}

int NkResource::find(const NkObject* obj) const
{
    for (int i = 0; i < m_objects->GetSize(); ++i)
        if (m_objects->GetAt(i) == obj)
            return i;
    return -1;
}

void NkResource::AddObject(NkObject* obj)
{
    m_objects->Add(obj);
    m_objects->Store(m_path);
}

int NkResource::ChangeObject(NkObject* newObj, const NkObject* oldObj)
{
    const int i = find(oldObj);
    if (i < 0)
        return 0;
    m_objects->SetAt(i, newObj);
    m_objects->Store(m_path);
    return 1;
}

int NkResource::RemoveObject(const NkObject* obj)
{
    const int i = find(obj);
    if (i < 0)
        return 0;
    m_objects->RemoveAt(i);
    m_objects->Store(m_path);
    return 1;
}

// ---- All levels of one table ----

NkResourceArray::NkResourceArray(const std::string& name, const char* caseExt)
{
    // The previous generation's system and pool folders, with the job and work folders that both
    // generations share.
    // The job's own level is named by this generation's current case.
    const NkVQDirArray levels = [&] {
        const tav::JobSettingsScope scope(GetVQ4JobSettings());
        return NkVQDirArray(name, caseExt, GetJobPathPrefix(), GetWorkPathPrefix(),
                            vq4::GetPoolPathPrefix(), vq4::GetSystemPathPrefix());
    }();
    for (int i = 0; i < levels.GetSize(); ++i) {
        const NkVQDir* dir = levels.GetDir(i);
        SetLoadAuthority(dir->level);
        auto* objects = new NkObArray;
        objects->Load(dir->path);
        Add(new NkResource(dir->path, dir->level, objects));
    }
}

NkResourceArray::~NkResourceArray() = default;

NkObArray* NkResourceArray::CreateTable(unsigned editableOnly) const
{
    auto* table = new NkObArray;
    const int user = vq4::GetUserAuthority();
    for (int i = 0; i < GetSize(); ++i) {
        const NkResource* level = GetResource(i);
        if (editableOnly && level->GetLevel() > user)
            continue;
        const NkObArray* objects = level->GetObjects();
        for (int j = 0; j < objects->GetSize(); ++j)
            table->Add(objects->GetAt(j));
    }
    return table;
}

void NkResourceArray::AddObject(NkObject* obj, int level)
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetResource(i)->GetLevel() == level) {
            GetResource(i)->AddObject(obj);
            return;
        }
}

void NkResourceArray::ChangeObject(NkObject* newObj,
                                   int newLevel,
                                   const NkObject* oldObj,
                                   int oldLevel)
{
    if (newLevel == oldLevel) {
        for (int i = 0; i < GetSize(); ++i)
            if (GetResource(i)->GetLevel() <= newLevel &&
                GetResource(i)->ChangeObject(newObj, oldObj))
                return;
        return;
    }
    RemoveObject(oldObj);
    AddObject(newObj, newLevel);
}

void NkResourceArray::RemoveObject(const NkObject* obj)
{
    const int user = vq4::GetUserAuthority();
    for (int i = 0; i < GetSize(); ++i)
        if (GetResource(i)->GetLevel() <= user && GetResource(i)->RemoveObject(obj))
            return;
}

// ---- Model entries ----

TAV_IMPLEMENT_SERIAL(NkModel, NkObject, 1)

NkModel::NkModel()
    : m_authority(0)
{}

NkModel::NkModel(const std::string& dllPath, const std::string& modelName)
    : m_dllPath(dllPath)
    , m_modelName(modelName)
    , m_authority(vq4::GetUserAuthority())
{}

NkModel::NkModel(const NkModel& other)
    : NkObject(other)
    , m_dllPath(other.m_dllPath)
    , m_modelName(other.m_modelName)
    , m_authority(vq4::GetUserAuthority())
{}

NkModel& NkModel::operator=(const NkModel& other)
{
    if (this != &other) {
        m_dllPath = other.m_dllPath;
        m_modelName = other.m_modelName;
        m_authority = vq4::GetUserAuthority();
    }
    return *this;
}

NkModel::~NkModel() = default;

NkObject* NkModel::Clone() const
{
    return new NkModel(*this);
}

int NkModel::Compare(const NkObject* other) const
{
    const auto* model = static_cast<const NkModel*>(other);
    const int byName = m_modelName.compare(model->m_modelName);
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    return m_authority < model->m_authority ? -1 : (m_authority > model->m_authority ? 1 : 0);
}

void NkModel::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dllPath << m_modelName;
    } else {
        ar >> m_dllPath >> m_modelName;
        m_authority = GetLoadAuthority();
    }
}

TAV_IMPLEMENT_SERIAL(NkModelArray, NkObArray, 1)

NkModelArray::NkModelArray() = default;

NkModelArray::~NkModelArray() = default;

// ---- Model registries ----

namespace {

/// Moves the borrowed pointers of a table made by CreateTable into a model array, sorted.
NkModelArray* sortedModels(NkObArray* table)
{
    auto* models = new NkModelArray;
    models->Append(table, 1);
    delete table;
    models->Sort();
    return models;
}

/// Inserts before the first entry of greater name, or of equal name and greater level.
void insertSorted(NkModelArray* table, NkModel* model)
{
    int i = 0;
    for (; i < table->GetSize(); ++i) {
        const NkModel* entry = table->GetModel(i);
        const int byName = entry->GetModelName().compare(model->GetModelName());
        if (byName > 0 || (byName == 0 && entry->GetAuthority() > model->GetAuthority()))
            break;
    }
    table->InsertAt(i, model);
}

void removeByIdentity(NkModelArray* table, const NkModel* model)
{
    for (int i = 0; i < table->GetSize(); ++i)
        if (table->GetAt(i) == model) {
            table->RemoveAt(i);
            return;
        }
}

} // namespace

NkModelTable::NkModelTable(const std::string& name)
    : m_resource(new NkResourceArray(name, nullptr))
    , m_master(sortedModels(m_resource->CreateTable(0)))
    , m_editable(sortedModels(m_resource->CreateTable(2)))
{}

NkModelTable::~NkModelTable()
{
    // The tables borrow their entries; the levels own them.
    m_editable->RemoveAll();
    delete m_editable;
    m_master->RemoveAll();
    delete m_master;
    delete m_resource;
}

NkModel* NkModelTable::FindModel(const std::string& name) const
{
    for (int i = 0; i < m_master->GetSize(); ++i) {
        NkModel* entry = m_master->GetModel(i);
        const int byName = entry->GetModelName().compare(name);
        if (byName < 0)
            continue;
        return byName == 0 ? entry : nullptr;
    }
    return nullptr;
}

void NkModelTable::AddModel(NkModel* model)
{
    insertSorted(m_master, model);
    insertSorted(m_editable, model);
    m_resource->AddObject(model, model->GetAuthority());
}

void NkModelTable::DeleteModel(NkModel* model)
{
    m_resource->RemoveObject(model);
    removeByIdentity(m_master, model);
    removeByIdentity(m_editable, model);
    delete model;
}

} // namespace vq4
