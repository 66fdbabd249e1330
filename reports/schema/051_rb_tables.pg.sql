-- The role user-defined reports read under: every table of the company may
-- be read, tables made later as well, but not the password hashes of RIGHTS.
-- A server where the company's user may not make roles leaves the reports
-- refused until an administrator runs this step's grants.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tornaly_rapor') THEN
        BEGIN
            CREATE ROLE tornaly_rapor NOLOGIN NOSUPERUSER NOINHERIT;
        EXCEPTION WHEN duplicate_object OR unique_violation OR insufficient_privilege THEN
            NULL;
        END;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tornaly_rapor') THEN
        BEGIN
            EXECUTE 'GRANT tornaly_rapor TO ' || quote_ident(current_user);
        EXCEPTION WHEN OTHERS THEN
            NULL;
        END;
        EXECUTE 'GRANT SELECT ON ALL TABLES IN SCHEMA ' || quote_ident(current_schema()) || ' TO tornaly_rapor';
        EXECUTE 'ALTER DEFAULT PRIVILEGES IN SCHEMA ' || quote_ident(current_schema())
            || ' GRANT SELECT ON TABLES TO tornaly_rapor';
        EXECUTE 'REVOKE ALL ON rights FROM tornaly_rapor';
        EXECUTE (SELECT 'GRANT SELECT (' || string_agg(quote_ident(column_name::text), ', ') || ') ON rights TO tornaly_rapor'
                 FROM information_schema.columns
                 WHERE table_schema = current_schema() AND table_name = 'rights' AND column_name <> 'user_pass');
    END IF;
END $$;
